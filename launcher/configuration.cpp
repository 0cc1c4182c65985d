/*
 * Gathers what the Model is built from: folders, version, clock, and where the game or its
 * packages are found. An empty setup path leads to a search for the installation around the
 * program's own folder; otherwise the bundle index is read, so just one of those two fields is
 * assigned here.
 */
#include "launcher/configuration.h"

#include "foundation/installation_paths.h"
#include "foundation/platform/folders.h"
#include "foundation/user_folders.h"
#include "foundation/utc_time.h"
#include "installation/bundle.h"

namespace zvr::launcher {

Model::Config start_up_configuration(const std::filesystem::path& user_data_folder,
                                     const std::filesystem::path& setup_program) {
    Model::Config config;
    config.user_data_folder = user_data_folder;
    config.launcher_version = launcher_version();
    config.clock = seconds_since_1970;
    if (setup_program.empty())
        config.installation_folder = own_installation(app::program_folder());
    else
        config.setup_packages = read_bundle_index(setup_program);

    const UpdateSettings settings = builtin_update_settings();
    config.update_service = make_update_service(settings);
    // The flag is copied into the lambda, because `settings` is gone once this function returns.
    if (config.update_service)
        config.http_client_factory = [test_build = settings.test_build] {
            return make_http_client(test_build);
        };
    return config;
}

std::filesystem::path own_installation(const std::filesystem::path& program_folder) {
    if (const auto root = app::installation_root_of(program_folder)) return *root;

    const std::filesystem::path component_folder = program_folder.parent_path();
    // With a program folder R/C/V, C must be the launcher's component name, and R is then tested
    // as the root.
    if (component_folder.filename() != component_name(Component::launcher)) return {};
    const std::filesystem::path root = component_folder.parent_path();
    return has_record(root) || platform::is_folder(packages_folder({root})) ? root : std::filesystem::path();
}

} // namespace zvr::launcher
