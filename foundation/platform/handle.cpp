/*
 * Opens files and folders with CreateFileW and wraps each handle in an owner that closes it. A
 * failed open becomes a null Handle, for which the closer is not called.
 */
#include "foundation/platform/handle.h"

#include <windows.h>

namespace zvr::platform {

void HandleCloser::operator()(void* handle) const noexcept {
    CloseHandle(handle);
}

Handle open_handle(const std::filesystem::path& path, unsigned long access, unsigned long sharing,
                   unsigned long disposition, unsigned long flags) {
    HANDLE handle = CreateFileW(path.c_str(), access, sharing, nullptr, disposition, flags, nullptr);
    return Handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

Handle open_for_questions(const std::filesystem::path& path) {
    // Without FILE_FLAG_BACKUP_SEMANTICS, CreateFileW cannot open a folder.
    return open_handle(path, 0, share_everything, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
}

static_assert(share_everything == (FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE));

} // namespace zvr::platform
