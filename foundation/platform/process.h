#pragma once

#include "foundation/platform/file_error.h"
#include "foundation/platform/handle.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvr::platform {

struct ProcessStart {
    std::filesystem::path program;
    /// UTF-8, without the program itself.
    std::vector<std::string> arguments;
    /// The working folder; empty for the caller's.
    std::filesystem::path folder;
    /// Truncated, then given both standard output and standard error; empty for none.
    std::filesystem::path output;
};

/// A started child, used by one thread at a time. Destroying it leaves the child running.
class Process {
public:
    Process() = default;
    Process(Handle process_handle, std::uint32_t child_id);

    std::uint32_t id() const { return handle ? child : 0; }

    /// The exit code, or empty while the child runs.
    std::optional<std::uint32_t> poll();

    /// The exit code, or empty when the child still runs after `limit`.
    std::optional<std::uint32_t> wait(std::chrono::milliseconds limit);

    /// Asks the child's windows to close, and terminates it (exit code 1) a second later.
    void stop();

    void swap(Process& other) noexcept;

private:
    Handle handle;
    std::uint32_t child = 0;
    std::optional<std::uint32_t> exit_code;
};

/// Starts a child that inherits the environment and no handle but its output file, or throws FileError.
/// From then on neither this process nor its children show the system's error dialogs.
Process start_process(const ProcessStart& start);

/// Appends one argument, quoted so that the child's usual splitting gives it back unchanged.
void append_argument(std::wstring& command_line, std::wstring_view argument);

/// Of the running process.
std::uint32_t process_id();

} // namespace zvr::platform
