// Stops the build of a launcher that would refuse its own built-in root document, and so never start.

#include "foundation/launcher_error.h"
#include "updates/service.h"

#include <cstdio>
#include <cstdlib>

int main() {
    using namespace zvr::launcher;
    try {
        make_update_service(builtin_update_settings());
        return EXIT_SUCCESS;
    } catch (const LauncherError& error) {
        std::fprintf(stderr, "The launcher would refuse ZVR_UPDATE_ROOT: %s\n", error.detail.c_str());
        return EXIT_FAILURE;
    }
}
