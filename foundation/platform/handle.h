#pragma once

#include <filesystem>
#include <memory>

namespace zvr::platform {

struct HandleCloser {
    void operator()(void* handle) const noexcept;
};

/// The one owner of a Windows handle. Null when empty, never INVALID_HANDLE_VALUE.
using Handle = std::unique_ptr<void, HandleCloser>;

inline constexpr unsigned long share_everything = 7;

/// CreateFileW. Empty on failure, with the Windows error still to be had.
Handle open_handle(const std::filesystem::path& path, unsigned long access, unsigned long sharing,
                   unsigned long disposition, unsigned long flags);

/// Opens a file or folder, through links, with no right to its content; that stands in nobody's way.
Handle open_for_questions(const std::filesystem::path& path);

} // namespace zvr::platform
