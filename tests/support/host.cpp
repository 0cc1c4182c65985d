/*
 * Runs programs of the host from inside Wine by starting the host's shell. As no process comes
 * back to wait for, `run_on_host` lets the shell leave the output and the exit status as files in
 * a temporary folder and polls for the status.
 */
#include "tests/support/host.h"

#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "foundation/platform/process.h"
#include "tests/support/expect.h"
#include "tests/support/files.h"

#include <algorithm>
#include <stdexcept>

namespace zvr::test {
namespace {

// Wine starts a program of the host, but gives back no process to wait for.
void start_shell(const std::string& script, const std::string& name,
                 const std::vector<std::string>& command) {
    // After `-c` and the script, the shell takes the next argument as `$0` and the rest as `"$@"`,
    // so the command's words arrive unsplit and need no quoting.
    platform::ProcessStart start{.program = windows_path("/bin/sh"), .arguments = {"-c", script, name}};
    start.arguments.insert(start.arguments.end(), command.begin(), command.end());
    platform::start_process(start);
}

} // namespace

std::string host_path(const std::filesystem::path& path) {
    auto text = platform::to_utf8(path);
    // Cutting off the two characters of the drive turns `Z:\tmp\a` into `/tmp/a`.
    if (!text.starts_with("Z:")) throw std::runtime_error("not on drive Z: " + text);
    std::ranges::replace(text, '\\', '/');
    return text.substr(2);
}

std::filesystem::path windows_path(const std::string& path_on_host) {
    return platform::from_utf8("Z:" + path_on_host).make_preferred();
}

void start_on_host(const std::vector<std::string>& command) {
    start_shell(R"(exec "$@" </dev/null >/dev/null 2>&1)", "sh", command);
}

std::string run_on_host(const std::vector<std::string>& command) {
    const TempFolder results;
    // `$0` is the results folder here. The status is written as `new` and then renamed, so
    // `status` never shows up half written, and the output is complete by then.
    start_shell(R"(exec </dev/null >"$0/output" 2>&1; "$@"; printf $? >"$0/new"; mv "$0/new" "$0/status")",
                host_path(results.path()), command);
    if (!eventually([&] { return platform::is_file(results / "status"); }))
        throw std::runtime_error(command.front() + " did not end");
    auto output = read_text(results / "output");
    if (read_text(results / "status") != "0")
        throw std::runtime_error(command.front() + " failed: " + output);
    return output;
}

void make_folder_link(const std::filesystem::path& link, const std::filesystem::path& target) {
    // Wine's CreateSymbolicLinkW makes nothing, but a link of the host shows as a reparse point.
    platform::create_folders(link.parent_path());
    run_on_host({"ln", "-s", host_path(target), host_path(link)});
}

} // namespace zvr::test
