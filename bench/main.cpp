// The Windows side of scripts/bench: does one piece of work and prints the seconds it took, so that Wine's
// own start is not counted.
#include "foundation/platform/file.h"
#include "foundation/platform/paths.h"
#include "foundation/platform/system.h"
#include "older_game/stored_copy.h"

#include <chrono>
#include <exception>
#include <iostream>
#include <map>

namespace {

using namespace zvr;
using Paths = std::vector<std::filesystem::path>;

void hash(const Paths& paths) {
    platform::hash_file(paths.at(0));
}

/// Of the installation at the first path.
void full_check(const Paths& paths) {
    launcher::ProgressSink sink;
    if (!launcher::full_check(launcher::canonical_rules(), {paths.at(0)}, sink).intact())
        throw std::runtime_error("the stored copy is not intact");
}

} // namespace

int main() try {
    const std::map<std::string, void (*)(const Paths&)> works{
        {"hash", hash},
        {"full-check", full_check},
    };
    const auto arguments = platform::command_line_arguments();
    const auto work = works.at(arguments.at(0));
    Paths paths;
    for (const auto& argument : std::span(arguments).subspan(1))
        paths.push_back(platform::absolute_path(platform::from_utf8(argument)));

    const auto start = std::chrono::steady_clock::now();
    work(paths);
    std::cout << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << '\n';
} catch (const std::exception& error) {
    std::cerr << "bench: " << error.what() << '\n';
    return 1;
}
