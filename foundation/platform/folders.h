#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

// What lies on disk. Use these in place of std::filesystem's symlink_status, is_symlink, remove,
// remove_all, create_directories and space: on Windows, GCC's library never sees a link or a junction (so
// its recursive removal deletes what a link points to), stumbles over network shares, and measures the
// wrong volume for a mounted folder.
namespace zvr::platform {

// The queries never throw: what cannot be asked is not there.

/// Follows links.
bool path_exists(const std::filesystem::path& path);
/// Follows links.
bool is_file(const std::filesystem::path& path);
/// Follows links.
bool is_folder(const std::filesystem::path& path);

/// Whether `path` itself is a symbolic link or a junction. A cloud placeholder is neither.
bool is_link(const std::filesystem::path& path);

/// A folder, and not a link to one.
bool is_real_folder(const std::filesystem::path& path);

/// Empty unless `path` is a regular file.
std::optional<std::uint64_t> size_of_file(const std::filesystem::path& path);
/// The same; `error` is set when the system gave no answer about `path`, and tells why.
std::optional<std::uint64_t> size_of_file(const std::filesystem::path& path, std::error_code& error);

/// The full paths of the entries, in the system's order; none when the folder cannot be listed.
std::vector<std::filesystem::path> list_folder(const std::filesystem::path& folder);

/// Creates `folder` and its missing parents, or throws FileError.
void create_folders(const std::filesystem::path& folder);

/// Removes a file, a link or an empty folder. True when this call removed it.
bool remove_quietly(const std::filesystem::path& path);

/// Removes as much as it can of `path` and all below it. A link is unlinked, and what it points to is
/// left alone. True when nothing is left.
bool remove_tree(const std::filesystem::path& path);

/// The bytes this user may still write on the volume of `path`, which need not exist yet. Throws FileError.
std::uint64_t free_space(const std::filesystem::path& path);

} // namespace zvr::platform
