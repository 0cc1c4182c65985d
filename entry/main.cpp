// ZorvaneRacing.exe, at the top of an installation. With a bundle appended to its file it is the setup
// program.

#include "entry/entry_mode.h"
#include "entry/setup_mode.h"
#include "foundation/platform/system.h"
#include "installation/bundle.h"

#include <cstdio>
#include <cstdlib>

namespace {

void report_failure(const char* text) {
    std::fprintf(stderr, "Zorvane Racing: %s\n", text);
    std::fflush(stderr);
    if (!std::getenv("ZVR_NO_DIALOG")) zvr::platform::show_error_box("Zorvane Racing", text);
}

} // namespace

int main() {
    using namespace zvr;
    try {
        const auto arguments = platform::command_line_arguments();
        const auto own = platform::program_path();
        const auto packages = launcher::read_bundle_index(own);
        if (!packages.empty()) return entry::run_setup(own, packages, arguments);
        entry::run_entry(own.parent_path(), arguments);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        report_failure(error.what());
        return EXIT_FAILURE;
    }
}
