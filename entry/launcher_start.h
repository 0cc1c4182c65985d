#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace zvr::entry {

enum class StartResult {
    ready,
    /// Ended, or was stopped at the time limit, without saying "ready" or "failed".
    not_ready,
    /// Never said "ready", and its last word was "failed".
    failed,
    /// Said "ready" only because another launcher's window came forward in its place.
    already_open,
    /// Ended without a status line and with the exit code of an answered or a refused option.
    answered_arguments,
};

/// Whether the player now has a launcher's window.
constexpr bool came_up(StartResult result) {
    return result == StartResult::ready || result == StartResult::already_open;
}

enum class WaitMode { until_ready, until_exit };

inline constexpr std::chrono::seconds launcher_start_limit{60};

/// Starts `program` with `arguments` and a status file, which lies in `folder` beside the launcher's output,
/// and waits for it to come up. One that has not after `limit` is stopped; after that only `until_exit`
/// waits on, without a limit. Unless it came up, `message` becomes its last status detail, even an empty one.
/// Throws FileError when it cannot be started.
StartResult start_launcher_and_wait(const std::filesystem::path& program, std::vector<std::string> arguments,
                                    const std::filesystem::path& folder, std::string& message, WaitMode mode,
                                    std::chrono::milliseconds limit = launcher_start_limit);

} // namespace zvr::entry
