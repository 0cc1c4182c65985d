#pragma once

#include "foundation/platform/file_error.h"
#include "foundation/platform/handle.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <utility>

namespace zvr::platform {

enum class LockMode { shared, exclusive };

/// A held lock file. The lock ends with this value or with the process, however that ends.
class FileLock {
public:
    FileLock() = default;
    explicit FileLock(Handle locked_file) : file(std::move(locked_file)) {}

    void release() { file.reset(); }

private:
    Handle file;
};

/// Empty when a conflicting lock is held, by this process or another. Creates the file but not its folder,
/// and never deletes it. Any other failure is a FileError.
std::optional<FileLock> try_lock(const std::filesystem::path& path, LockMode mode);

/// `try_lock`, repeated until it succeeds or `timeout` has passed.
std::optional<FileLock> wait_lock(const std::filesystem::path& path, LockMode mode,
                                  std::chrono::milliseconds timeout);

} // namespace zvr::platform
