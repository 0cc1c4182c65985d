#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Paths as text. GCC's std::filesystem takes \\server\share for a relative path and drops one of its
// leading backslashes when it normalises; the functions here know network shares.
namespace zvr::platform {

/// Both throw std::filesystem::filesystem_error (not a FileError) for text that cannot be converted.
std::string to_utf8(const std::filesystem::path& path);
std::filesystem::path from_utf8(std::string_view text);

/// Whether `path` begins with \\server\share.
bool is_network_path(const std::filesystem::path& path);

/// Whether `path` begins with a drive and a backslash, or with a network share.
bool is_absolute_path(const std::filesystem::path& path);

/// Whether `path` is nothing but the top of a drive or of a share.
bool is_root_path(const std::filesystem::path& path);

/// Resolves "." and ".." on the text alone, like lexically_normal.
std::filesystem::path normal_path(const std::filesystem::path& path);

/// `path` seen from the current folder; unchanged when that cannot be worked out.
std::filesystem::path absolute_path(const std::filesystem::path& path);

/// The absolute path with links, short names and letter case resolved as far as it exists on disk, and
/// without a trailing separator: two names of one place give equal results.
std::filesystem::path resolved_path(const std::filesystem::path& path);

} // namespace zvr::platform
