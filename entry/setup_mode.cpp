#include "entry/setup_mode.h"

#include "entry/launcher_start.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "foundation/platform/process.h"
#include "installation/manifest.h"
#include "installation/package.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace zvr::entry {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A launcher that has just ended, or a program that it started on its way out, may hold its files for a
// moment longer.
constexpr auto folder_release_limit = 10s;
constexpr auto removal_retry_interval = 100ms;

/// Removes the setup folder on every way out, whatever stands in the way.
class SetupFolder {
public:
    explicit SetupFolder(fs::path created) : folder(std::move(created)) {}
    SetupFolder(const SetupFolder&) = delete;
    SetupFolder& operator=(const SetupFolder&) = delete;
    ~SetupFolder() {
        const auto deadline = std::chrono::steady_clock::now() + folder_release_limit;
        while (!platform::remove_tree(folder) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(removal_retry_interval);
    }

    const fs::path& path() const { return folder; }

private:
    fs::path folder;
};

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

    const SetupFolder folder(create_setup_folder());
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
