/*
 * Answers questions about files, folders and links, and creates, lists and removes them, directly
 * through Win32. Most queries rest on status_of(), which follows links, while is_link() looks at
 * the entry itself. Removal depends on that difference: remove_tree() descends only into real
 * folders, and remove_quietly() sends links to unlink(), so that what a link points to is never
 * touched. Failed queries and removals are told by the return value; create_folders() and
 * free_space() throw instead.
 */
#include "foundation/platform/folders.h"

#include "foundation/platform/file_error.h"
#include "foundation/platform/handle.h"
#include "foundation/platform/paths.h"

#include <windows.h>

#include <memory>
#include <string_view>

namespace zvr::platform {
namespace {

namespace fs = std::filesystem;

struct Status {
    bool is_folder = false;
    std::uint64_t size = 0;
};

// Serves both Windows structures, which name these fields alike. The size is joined from two
// halves: high 1 and low 5 give 4294967301.
template <class Information> Status status_from(const Information& information) {
    return {.is_folder = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
            .size = std::uint64_t{information.nFileSizeHigh} << 32 | information.nFileSizeLow};
}

/// Of what `path` leads to.
std::optional<Status> status_of(const fs::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA own{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &own)) return std::nullopt;
    // For an ordinary entry the first query is enough. For a reparse point it described the link
    // itself, so the target has to be opened; a link that leads nowhere therefore has no status.
    if (!(own.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return status_from(own);

    BY_HANDLE_FILE_INFORMATION target{};
    const auto handle = open_for_questions(path);
    if (!handle || !GetFileInformationByHandle(handle.get(), &target)) return std::nullopt;
    return status_from(target);
}

bool has_attribute(const fs::path& path, DWORD attribute) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute);
}

struct SearchCloser {
    void operator()(void* search) const noexcept { FindClose(search); }
};

std::unique_ptr<void, SearchCloser> find_first(const fs::path& pattern, WIN32_FIND_DATAW& entry) {
    HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
    // FindFirstFileW fails with INVALID_HANDLE_VALUE, not null. Mapping it to null lets callers
    // test the pointer and keeps FindClose from being called on it.
    return std::unique_ptr<void, SearchCloser>(search == INVALID_HANDLE_VALUE ? nullptr : search);
}

/// With a separator at its end, the name of a link stands for what the link points to.
fs::path entry_itself(const fs::path& path) {
    return path.has_filename() ? path : path.parent_path();
}

bool remove_entry(const fs::path& path) {
    return has_attribute(path, FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectoryW(path.c_str())
                                                         : DeleteFileW(path.c_str());
}

/// Wine's RemoveDirectoryW removes the folder that a link of the host points to. So the link is opened as
/// itself, and deleted only when the handle really is that of a link.
bool unlink(const fs::path& link) {
    const auto handle = open_handle(link, DELETE | FILE_READ_ATTRIBUTES, share_everything, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
    BY_HANDLE_FILE_INFORMATION opened{};
    // Only marks the entry for deletion; it goes when the handle is closed at the end of this
    // function.
    FILE_DISPOSITION_INFO deletion{TRUE};
    return handle && GetFileInformationByHandle(handle.get(), &opened) &&
           (opened.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           SetFileInformationByHandle(handle.get(), FileDispositionInfo, &deletion, sizeof deletion);
}

// Ends the climb in create_folders() and free_space(): the parent of a root is the root itself,
// which would repeat forever.
bool has_parent(const fs::path& path) {
    return !is_root_path(path) && path.has_parent_path() && path.parent_path() != path;
}

} // namespace

bool path_exists(const fs::path& path) {
    return status_of(path).has_value();
}

bool is_file(const fs::path& path) {
    return size_of_file(path).has_value();
}

bool is_folder(const fs::path& path) {
    const auto status = status_of(path);
    return status && status->is_folder;
}

bool is_link(const fs::path& path) {
    const auto entry = entry_itself(path);
    if (!has_attribute(entry, FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    WIN32_FIND_DATAW found{};
    // A reparse point whose tag cannot be learned (Wine tells none) is safer taken for a link.
    if (!find_first(entry, found) || found.dwReserved0 == 0) return true;
    return IsReparseTagNameSurrogate(found.dwReserved0);
}

bool is_real_folder(const fs::path& path) {
    return is_folder(path) && !is_link(path);
}

std::optional<std::uint64_t> size_of_file(const fs::path& path) {
    std::error_code ignored;
    return size_of_file(path, ignored);
}

std::optional<std::uint64_t> size_of_file(const fs::path& path, std::error_code& error) {
    const auto status = status_of(path);
    // A folder gives an empty result with `error` cleared, so callers can tell it from a path
    // about which the system gave no answer.
    error.assign(status ? 0 : static_cast<int>(GetLastError()), std::system_category());
    if (!status || status->is_folder) return std::nullopt;
    return status->size;
}

std::vector<fs::path> list_folder(const fs::path& folder) {
    std::vector<fs::path> entries;
    WIN32_FIND_DATAW entry{};
    // An empty path joined with "*" would list the current directory.
    if (folder.empty()) return entries;
    const auto search = find_first(folder / "*", entry);
    for (bool more = search != nullptr; more; more = FindNextFileW(search.get(), &entry)) {
        const std::wstring_view name = entry.cFileName;
        // Returning ".." would send remove_tree() up into the parent folder.
        if (name != L"." && name != L"..") entries.push_back(folder / name);
    }
    return entries;
}

void create_folders(const fs::path& folder) {
    if (is_folder(folder)) return;
    // Parents come first: with only C:\a present, C:\a\b\c creates b, then c. With a separator at
    // the end, the recursion has already made the folder, and the failed creation is accepted by
    // the check below.
    if (has_parent(folder)) create_folders(folder.parent_path());
    if (CreateDirectoryW(folder.c_str(), nullptr)) return;
    // Kept at once, because is_folder() makes Windows calls that can change the last error.
    const DWORD error = GetLastError();
    // Another process may have been quicker.
    if (!is_folder(folder)) throw_file_error("could not create", folder, static_cast<int>(error));
}

bool remove_quietly(const fs::path& path) {
    const auto entry = entry_itself(path);
    if (is_link(entry)) return unlink(entry);
    if (remove_entry(entry)) return true;
    // Files copied from a disc by hand are read-only.
    return has_attribute(entry, FILE_ATTRIBUTE_READONLY) &&
           SetFileAttributesW(entry.c_str(), FILE_ATTRIBUTE_NORMAL) && remove_entry(entry);
}

// Results for the entries are ignored, since anything left inside makes the removal of the folder
// itself fail. A path that was never there counts as success; is_link() is asked as well because
// path_exists() is false for a link that leads nowhere.
bool remove_tree(const fs::path& path) {
    if (is_real_folder(path))
        for (const auto& entry : list_folder(path))
            remove_tree(entry);
    return remove_quietly(path) || !(path_exists(path) || is_link(path));
}

std::uint64_t free_space(const fs::path& path) {
    auto folder = absolute_path(path);
    // Climbs to the nearest existing folder: for D:\games\new\x with only D:\games present,
    // D:\games is measured.
    while (!is_folder(folder) && has_parent(folder))
        folder = folder.parent_path();
    // The top of a share is only understood with a separator at its end.
    const auto with_separator = folder / "";
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceExW(with_separator.c_str(), &available, nullptr, nullptr))
        throw_last_error("could not read the free space", folder);
    return available.QuadPart;
}

} // namespace zvr::platform
