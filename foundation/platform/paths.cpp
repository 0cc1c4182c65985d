/*
 * Converts, classifies and normalises paths, with network shares handled by hand. share_length()
 * finds the \\server\share prefix, and the tests for network and root paths as well as
 * normal_path() build on it. resolved_path() first makes a path absolute, then asks Windows for
 * the true name of the longest part that exists.
 */
#include "foundation/platform/paths.h"

#include "foundation/platform/handle.h"
#include "foundation/platform/windows_text.h"

#include <windows.h>

#include <algorithm>

namespace zvr::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::wstring_view separators = L"\\/";

/// The length of the "\\server\share" at the start of `text`; 0 when there is none.
std::size_t share_length(std::wstring_view text) {
    constexpr std::size_t server_start = 2;
    if (text.find_first_not_of(separators) != server_start) return 0;
    // In \\server\share\x the server ends at 8, the share starts at 9 and the result is 14. A
    // server without a share gives 0, and a share that ends the text gives the text's size.
    const auto server_end = text.find_first_of(separators, server_start);
    const auto share_start = text.find_first_not_of(separators, server_end);
    if (share_start == std::wstring_view::npos) return 0;
    return std::min(text.find_first_of(separators, share_start), text.size());
}

[[noreturn]] void throw_unconvertible() {
    throw fs::filesystem_error("Cannot convert character sequence",
                               std::make_error_code(std::errc::illegal_byte_sequence));
}

/// Empty when `path` is not on disk.
fs::path name_on_disk(const fs::path& path) {
    const auto handle = open_for_questions(path);
    if (!handle) return {};
    const auto name = growing_text([&](wchar_t* buffer, DWORD size) {
        return GetFinalPathNameByHandleW(handle.get(), buffer, size, FILE_NAME_NORMALIZED);
    });
    constexpr std::wstring_view share_prefix = LR"(\\?\UNC\)";
    constexpr std::wstring_view drive_prefix = LR"(\\?\)";
    // The share prefix must be tested first, as it also begins with the drive prefix:
    // \\?\UNC\server\share becomes \\server\share.
    if (name.starts_with(share_prefix)) return LR"(\\)" + name.substr(share_prefix.size());
    return name.starts_with(drive_prefix) ? name.substr(drive_prefix.size()) : name;
}

// Recurses upwards until a part can be opened, then appends the missing names as they were
// spelled. If only C:\link exists, C:\link\new\x becomes the link's target followed by new\x.
fs::path resolve_existing_part(const fs::path& full) {
    if (auto name = name_on_disk(full); !name.empty()) return name;
    if (is_root_path(full) || !full.has_relative_path()) return full;
    const auto parent = resolve_existing_part(full.parent_path());
    return full.has_filename() ? parent / full.filename() : parent;
}

} // namespace

// GCC's own conversion silently drops a character that is cut off at the end of a text.
std::string to_utf8(const fs::path& path) {
    // Converts back and compares, so text that does not survive the round trip throws instead of
    // naming another file. from_utf8() does the same in reverse.
    auto text = narrow(path.native());
    if (widen(text) != path.native()) throw_unconvertible();
    return text;
}

fs::path from_utf8(std::string_view text) {
    auto wide = widen(text);
    if (narrow(wide) != text) throw_unconvertible();
    return wide;
}

bool is_network_path(const fs::path& path) {
    return share_length(path.native()) != 0;
}

bool is_absolute_path(const fs::path& path) {
    return is_network_path(path) || path.is_absolute();
}

bool is_root_path(const fs::path& path) {
    if (const auto length = share_length(path.native()))
        return path.native().find_first_not_of(separators, length) == std::wstring::npos;
    return path.is_absolute() && !path.has_relative_path();
}

fs::path normal_path(const fs::path& path) {
    const auto length = share_length(path.native());
    if (length == 0) return path.lexically_normal();
    auto share = path.native().substr(0, length);
    std::ranges::replace(share, L'/', L'\\');
    // Only the rest is normalised, so ".." cannot eat into the share: \\server\share\..\x becomes
    // \\server\share\x.
    return share + fs::path(path.native().substr(length)).lexically_normal().make_preferred().native();
}

fs::path absolute_path(const fs::path& path) {
    const auto full = growing_text(
        [&](wchar_t* buffer, DWORD size) { return GetFullPathNameW(path.c_str(), size, buffer, nullptr); });
    return full.empty() ? path : fs::path(full);
}

fs::path resolved_path(const fs::path& path) {
    return resolve_existing_part(absolute_path(path));
}

} // namespace zvr::platform
