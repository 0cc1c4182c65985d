/*
 * Turns error values into thrown FileErrors and recognises disk-full and access-denied ones. Both
 * throwing functions end in throw_file_error(), which replaces a value of zero because an error
 * code of zero would mean success.
 */
#include "foundation/platform/file_error.h"

#include <windows.h>

namespace zvr::platform {
namespace {

// The generic input/output error has the same number as Windows' "access denied".
bool is_windows_error(const FileError& error, int value) {
    return error.code().category() == std::system_category() && error.code().value() == value;
}

} // namespace

void throw_file_error(const char* text, const std::filesystem::path& path, int value,
                      const std::error_category& category) {
    throw FileError(text, path,
                    value == 0 ? std::make_error_code(std::errc::io_error)
                               : std::error_code(value, category));
}

// Reads the thread's last error, so nothing that may change it can come between the failed call
// and this one.
void throw_last_error(const char* text, const std::filesystem::path& path) {
    throw_file_error(text, path, static_cast<int>(GetLastError()));
}

bool is_disk_full(const FileError& error) {
    return is_windows_error(error, ERROR_HANDLE_DISK_FULL) || is_windows_error(error, ERROR_DISK_FULL);
}

bool is_access_denied(const FileError& error) {
    return is_windows_error(error, ERROR_ACCESS_DENIED) || is_windows_error(error, ERROR_WRITE_PROTECT);
}

} // namespace zvr::platform
