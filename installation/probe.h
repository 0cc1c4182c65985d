#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace zvr::launcher {

/// Gives what a newly unpacked program answers to "--build-info".
using BuildInfoProbe = std::function<std::string(const std::filesystem::path& program)>;

/// Runs the program and returns what it printed. Throws a LauncherError of kind wont_run when it cannot be
/// started, fails, or has not ended after 20 seconds. The folder above the program's must be writable.
std::string probe_build_info(const std::filesystem::path& program);

/// The same with another time limit.
std::string probe_build_info_within(const std::filesystem::path& program, std::chrono::milliseconds limit);

[[noreturn]] void throw_wont_run(std::string detail);

} // namespace zvr::launcher
