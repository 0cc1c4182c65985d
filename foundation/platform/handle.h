#pragma once

#include <memory>

namespace zvr::platform {

struct HandleCloser {
    void operator()(void* handle) const noexcept;
};

/// The one owner of a Windows handle. Null when empty, never INVALID_HANDLE_VALUE.
using Handle = std::unique_ptr<void, HandleCloser>;

/// Takes over the result of CreateFileW, whose failure value is not null.
Handle adopt_file_handle(void* handle);

} // namespace zvr::platform
