/*
 * Implements locks between processes as a Windows lock on the first byte of a file. try_lock()
 * opens the file anew each time and hands the handle to the FileLock, so closing it ends the lock;
 * wait_lock() polls try_lock().
 */
#include "foundation/platform/lock.h"

#include <windows.h>

#include <thread>

namespace zvr::platform {

std::optional<FileLock> try_lock(const std::filesystem::path& path, LockMode mode) {
    auto file =
        open_handle(path, GENERIC_READ | GENERIC_WRITE, share_everything, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    if (!file) throw_last_error("could not open the lock", path);

    const DWORD flags =
        LOCKFILE_FAIL_IMMEDIATELY | (mode == LockMode::exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    OVERLAPPED first_byte{};
    if (LockFileEx(file.get(), flags, 0, 1, 0, &first_byte)) return FileLock(std::move(file));
    const DWORD error = GetLastError();
    // These two mean that somebody else holds a conflicting lock; any other error is a real
    // failure.
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return std::nullopt;
    throw_last_error("could not lock", path);
}

std::optional<FileLock> wait_lock(const std::filesystem::path& path, LockMode mode,
                                  std::chrono::milliseconds timeout) {
    constexpr std::chrono::milliseconds retry_interval(50);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (auto lock = try_lock(path, mode)) return lock;
        // Checked after the attempt, so even a timeout of zero tries once.
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(retry_interval);
    }
}

} // namespace zvr::platform
