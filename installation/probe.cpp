/*
 * Starts a newly unpacked program with "--build-info", waits for it within a time limit and
 * returns the text it printed. The output travels through a temporary file, which is read and
 * removed before the outcome is judged. A failed start, a timeout and a nonzero exit code all end
 * in the same kind of error, with the cause in its detail.
 */
#include "installation/probe.h"

#include "foundation/bytes.h"
#include "foundation/launcher_error.h"
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/process.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace zvr::launcher {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds probe_time_limit{20};
constexpr std::uint64_t max_answer_size = 64 * KiB;

/// The exit code; empty when the program had to be stopped.
std::optional<std::uint32_t> run_to_end(const fs::path& program, const fs::path& output,
                                        std::chrono::milliseconds limit) {
    platform::Process process =
        platform::start_process({program, {"--build-info"}, program.parent_path(), output});
    const auto exit_code = process.wait(limit);
    // Ends the program before the caller reads and removes the file it was writing to.
    if (!exit_code) process.stop();
    return exit_code;
}

} // namespace

std::string probe_build_info(const fs::path& program) {
    return probe_build_info_within(program, probe_time_limit);
}

// The output file lies two levels above the program: /data/new/game run by process 123 answers in
// /data/probe-123.txt. The process id keeps two launchers from sharing one file.
std::string probe_build_info_within(const fs::path& program, std::chrono::milliseconds limit) {
    // Not in the program's own folder, which is about to become the version folder.
    const fs::path output =
        program.parent_path().parent_path() / ("probe-" + std::to_string(platform::process_id()) + ".txt");
    std::optional<std::uint32_t> exit_code;
    try {
        exit_code = run_to_end(program, output, limit);
    } catch (const platform::FileError& error) {
        platform::remove_quietly(output);
        throw_wont_run(error.what());
    }
    // Read before the exit code is looked at, because the error for a failed run quotes the
    // answer.
    std::string answer = platform::read_file(output, max_answer_size).value_or("");
    platform::remove_quietly(output);

    if (!exit_code) throw_wont_run("--build-info did not finish");
    // The code is shown as a signed number, so 4294967295 reads as -1.
    if (*exit_code != 0)
        throw_wont_run("--build-info ended with code " +
                       std::to_string(static_cast<std::int32_t>(*exit_code)) + ": " + answer);
    return answer;
}

void throw_wont_run(std::string detail) {
    throw LauncherError(ErrorKind::wont_run, "This version does not run on this computer.",
                        std::move(detail));
}

} // namespace zvr::launcher
