#include "entry/setup_mode.h"

#include "entry/launcher_start.h"
#include "foundation/platform/paths.h"
#include "foundation/platform/process.h"
#include "installation/work_folder.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace zvr::entry {
namespace {

namespace fs = std::filesystem;

struct LauncherPackage {
    launcher::PackageLocation location;
    launcher::VersionManifest manifest;
};

LauncherPackage find_launcher_package(const std::vector<launcher::PackageLocation>& packages) {
    for (const auto& location : packages) {
        auto manifest = launcher::read_package_manifest(location);
        if (manifest.component == launcher::Component::launcher) return {location, std::move(manifest)};
    }
    throw std::runtime_error("this setup program is incomplete");
}

fs::path create_setup_folder() {
    const std::chrono::nanoseconds now = std::chrono::steady_clock::now().time_since_epoch();
    fs::path folder =
        fs::temp_directory_path() / ("zorvane-racing-setup-" + std::to_string(platform::process_id()) + "-" +
                                     std::to_string(now.count()));
    // A program is about to be run from here, so a folder that someone else made will not do.
    if (!fs::create_directory(folder)) throw std::runtime_error("the temporary folder already exists");
    return folder;
}

} // namespace

int run_setup(const fs::path& own, const std::vector<launcher::PackageLocation>& packages,
              std::vector<std::string> arguments) {
    const LauncherPackage package = find_launcher_package(packages);

    const launcher::WorkFolder folder(create_setup_folder());
    fs::permissions(folder.path(), fs::perms::owner_all);
    const fs::path unpacked = folder.path() / "launcher";
    launcher::ProgressSink sink;
    launcher::unpack_package(package.location, package.manifest, unpacked, sink);

    arguments.insert(arguments.end(), {"--setup", platform::to_utf8(own)});
    std::string message;
    const StartResult result =
        start_launcher_and_wait(unpacked / launcher::program_file_name(package.manifest),
                                std::move(arguments), folder.path(), message, WaitMode::until_exit);
    if (!came_up(result))
        throw std::runtime_error(message.empty() ? "The setup window could not be opened." : message);
    return EXIT_SUCCESS;
}

} // namespace zvr::entry
