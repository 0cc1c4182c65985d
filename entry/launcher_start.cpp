/*
 * Starts a launcher and learns how it fared from two sources, its exit code and the status file it
 * was told to write. `watch_start` polls both until one settles the matter or time runs out, and
 * `judge` turns the last observation into a `StartResult`. The status file has to be cleared
 * before the process starts and is removed once the watch, or the wait for the exit, is over.
 */
#include "entry/launcher_start.h"

#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "foundation/platform/process.h"
#include "foundation/status_lines.h"

#include <thread>

namespace zvr::entry {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto status_poll_interval = 20ms;
constexpr auto exit_poll_interval = 100ms;
constexpr std::uint32_t exit_code_after_usage = 2;

// One look at the launcher; `exit_code` is empty while it was still running.
struct Observation {
    std::optional<std::uint32_t> exit_code;
    app::SignalReport report;
};

void prepare_status_file(const fs::path& status_file) {
    try {
        platform::create_folders(status_file.parent_path());
    } catch (const platform::FileError&) { // NOLINT(bugprone-empty-catch)
        // The start then fails on its output file, and says so.
    }
    // The name holds only the process id, which the system can use again, so a leftover "ready"
    // could otherwise pass for this launcher's.
    platform::remove_quietly(status_file);
}

// A "failed" line alone does not end the watch: it goes on until "ready", the exit or the limit.
Observation watch_start(platform::Process& launcher, const fs::path& status_file,
                        std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // The process before the file: a launcher that says "ready" and ends at once has still come up.
        Observation seen;
        seen.exit_code = launcher.poll();
        seen.report =
            app::read_signal(platform::read_file(status_file, app::max_signal_file_size).value_or(""));
        if (seen.report.was_ready || seen.exit_code) return seen;
        // Checked after the look, so even a limit of zero yields one observation. A launcher
        // stopped here keeps an empty `exit_code`, which `judge` cannot mistake for an orderly
        // end.
        if (std::chrono::steady_clock::now() > deadline) {
            launcher.stop();
            return seen;
        }
        std::this_thread::sleep_for(status_poll_interval);
    }
}

// "ready" outweighs everything else, even a later failure or a bad exit code. An exit code counts
// only when no status was given: 0 or 2 is then an answered option, any other a launcher that did
// not come up.
StartResult judge(const Observation& seen) {
    const app::SignalReport& report = seen.report;
    if (report.was_ready)
        return report.ready_detail == "already open" ? StartResult::already_open : StartResult::ready;
    if (report.state == app::SignalState::failed) return StartResult::failed;

    const bool ended_in_order = seen.exit_code == 0U || seen.exit_code == exit_code_after_usage;
    if (report.state == app::SignalState::pending && ended_in_order) return StartResult::answered_arguments;
    return StartResult::not_ready;
}

} // namespace

StartResult start_launcher_and_wait(const fs::path& program, std::vector<std::string> arguments,
                                    const fs::path& folder, std::string& message, WaitMode mode,
                                    std::chrono::milliseconds limit) {
    const fs::path status_file = folder / ("launcher-" + std::to_string(platform::process_id()) + ".signal");
    prepare_status_file(status_file);
    arguments.insert(arguments.end(), {"--ready-signal", platform::to_utf8(status_file)});
    platform::Process launcher = platform::start_process({.program = program,
                                                          .arguments = std::move(arguments),
                                                          .folder = program.parent_path(),
                                                          .output = folder / "launcher-output.log"});

    const Observation seen = watch_start(launcher, status_file, limit);
    if (!seen.report.was_ready) {
        // Overwrites the caller's text even with an empty detail, so callers supply their own
        // wording for that case.
        message = seen.report.detail;
    } else if (mode == WaitMode::until_exit) {
        while (!launcher.poll())
            std::this_thread::sleep_for(exit_poll_interval);
    }
    platform::remove_quietly(status_file);
    return judge(seen);
}

} // namespace zvr::entry
