#pragma once

#include <filesystem>
#include <system_error>

namespace zvr::platform {

/// The one exception of the platform layer: a short text, the path concerned and an error code, which is
/// the Windows error in the system category wherever the failed step had one.
class FileError : public std::filesystem::filesystem_error {
public:
    using std::filesystem::filesystem_error::filesystem_error;
};

/// An error value of zero becomes the generic input/output error.
[[noreturn]] void throw_file_error(const char* text, const std::filesystem::path& path, int value,
                                   const std::error_category& category = std::system_category());

/// `throw_file_error` with the error of the Windows call that has just failed.
[[noreturn]] void throw_last_error(const char* text, const std::filesystem::path& path);

bool is_disk_full(const FileError& error);

/// Also true for a write-protected medium.
bool is_access_denied(const FileError& error);

} // namespace zvr::platform
