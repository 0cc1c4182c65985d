#include "installation/setup.h"

#include "foundation/launcher_error.h"
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "foundation/version.h"
#include "installation/import.h"
#include "installation/save_backups.h"
#include "installation/version_files.h"
#include "older_game/stored_copy.h"

namespace zvr::launcher {
namespace {

namespace fs = std::filesystem;

struct SetupPackage {
    PackageLocation location;
    VersionManifest manifest;
};

/// The marker comes first, so that nothing else is ever in the folder without it.
void prepare_folder(const app::InstallationPaths& paths) {
    platform::create_folders(staging_folder(paths));
    platform::write_file_atomic(setup_marker_path(paths.root), "1\n");
    platform::create_folders(locks_folder(paths));
}

/// The kept packages still tell which versions lie here, as they tell a repair: the older ones stay there to
/// fall back to, to list and to clear away.
void adopt_kept_packages(Installation& installation) {
    try {
        installation.record = Installation::rebuild_from_packages(installation.paths).record;
    } catch (const LauncherError&) {
        // A component without a kept package leaves nothing to rebuild from: the new record takes the place.
        return;
    }
}

void adopt_earlier_record(Installation& installation) {
    try {
        installation.load_record();
    } catch (const LauncherError&) {
        // There is none, or none that can be read.
        adopt_kept_packages(installation);
    }
}

std::vector<SetupPackage> read_manifests(const std::vector<PackageLocation>& locations) {
    std::vector<SetupPackage> packages;
    packages.reserve(locations.size());
    for (const PackageLocation& location : locations)
        packages.push_back({location, read_package_manifest(location)});
    return packages;
}

void provide_originals(const DataRules& rules, const std::optional<Originals>& source,
                       const Installation& installation, ProgressSink& sink) {
    if (full_check(rules, installation.paths, sink).intact()) return;
    if (!source)
        throw LauncherError(ErrorKind::source_missing,
                            "The installed copy of your Brimholt files is damaged. Insert the disc, or show "
                            "where the files are.");
    import_originals(rules, *source, installation, sink);
}

/// Repair sends the player here for what it cannot mend, so this overlooks nothing that the check finds.
/// It reads the whole version and then its package, gigabytes at times, so it is a step of its own that
/// counts both and that a cancel ends.
bool is_installed_whole(const Installation& installation, const VersionManifest& manifest,
                        ProgressSink& sink) {
    const InstalledVersion* entry = installation.record.find_version(manifest.component, manifest.version);
    if (!entry || entry->revision != manifest.revision) return false;
    const std::uint64_t files_size = manifest.installed_size();
    sink.step("Checking " + version_label(manifest.component, manifest.version), files_size + entry->size,
              Cancellable::yes);
    const fs::path folder = installation.version_folder(manifest.component, manifest.version);
    if (!verify_files(manifest, folder, sink).empty() || !folder_has_manifest(folder, manifest)) return false;
    try {
        return installation.kept_package_usable(*entry, advance_or_stop(sink, files_size));
    } catch (const platform::FileError&) {
        return false;
    }
}

/// The setup waits for nothing: the player runs it again.
constexpr const char* close_the_game_text = "Close the game, then run the setup again.";

void back_up_saves(const Installation& installation, const fs::path& user_data) {
    // A running game may be halfway through writing them.
    const auto game_lock = lock_game_or_refuse(installation.paths, close_the_game_text);
    if (!user_data.empty()) take_backup(app::saves_path_in(user_data), installation.record.game.active);
}

/// The launcher's next start would otherwise switch back to it.
void drop_overtaken_pending_game(InstallationRecord& record, const std::string& version) {
    if (!version_less(version, record.pending_game)) record.pending_game.clear();
}

void activate_if_newer(Installation& installation, const VersionManifest& manifest,
                       const InstallRequest& request) {
    VersionSlots& slots = installation.record.slots(manifest.component);
    if (!slots.active.empty() && !version_less(slots.active, manifest.version)) return;
    if (manifest.component == Component::game) {
        // Also with no version active: the saves outlive a lost record and a deleted installation.
        back_up_saves(installation, request.user_data);
        drop_overtaken_pending_game(installation.record, manifest.version);
        if (request.before_game_switch) request.before_game_switch();
    }
    if (slots.active.empty() || !installation.record.complete) {
        slots = {.active = manifest.version, .previous = {}, .trial = 0};
        return;
    }
    // The backup has let go of the game's lock, and a game may have started since.
    installation.select_version(manifest.component, manifest.version, close_the_game_text);
}

/// An older entry program that is in use will do: the new launcher replaces it when it first starts.
void provide_entry_program(const Installation& installation) {
    const fs::path program = entry_program_path(installation.paths);
    if (!installation.place_entry_program() && !platform::path_exists(program))
        throw LauncherError(ErrorKind::not_placed, "The program could not be placed in the chosen folder.",
                            platform::to_utf8(program));
}

} // namespace

Installation run_install(const DataRules& rules, const InstallRequest& request, const BuildInfoProbe& probe,
                         ProgressSink& sink) {
    sink.step("Preparing the folder", 0, Cancellable::yes);
    Installation installation = Installation::create({request.destination.folder});
    prepare_folder(installation.paths);
    const auto lock = installation.lock_for_change();
    adopt_earlier_record(installation);
    installation.clear_staging();

    const std::vector<SetupPackage> packages = read_manifests(request.packages);
    provide_originals(rules, request.originals, installation, sink);
    for (const SetupPackage& package : packages) {
        if (is_installed_whole(installation, package.manifest, sink)) continue;
        installation.install_package(package.location, probe, sink);
        installation.save_record();
    }

    sink.step("Checking the finished installation", 0, Cancellable::no);
    if (rules.open_check) rules.open_check(installation.paths, request.user_data);
    for (const SetupPackage& package : packages)
        activate_if_newer(installation, package.manifest, request);
    provide_entry_program(installation);
    installation.record.complete = true;
    installation.save_record();
    platform::remove_quietly(setup_marker_path(installation.paths.root));
    return installation;
}

} // namespace zvr::launcher
