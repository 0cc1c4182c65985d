/*
 * Settles which folder an installation goes into and refuses an unsuitable choice with a message
 * for the player. The choice is first turned into the folder that is meant, which may be a
 * subfolder of it. That folder must lie apart from the source files. As it may not exist yet, the
 * test write and the measuring of free space use its nearest existing parent. The default folder,
 * the space estimate and the place of the setup marker are worked out here too.
 */
#include "installation/destination.h"

#include "foundation/launcher_error.h"
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "foundation/platform/process.h"
#include "foundation/platform/system.h"
#include "installation/installation.h"

#include <algorithm>
#include <system_error>

namespace zvr::launcher {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t spare_room = 128 * MiB;

// Links are asked for separately, so that one leading nowhere counts as well.
bool something_is_at(const fs::path& path) {
    return platform::path_exists(path) || platform::is_link(path);
}

/// A setup that was cut off before its marker was in place has left the marker's folder, and at most the
/// marker's temporary file in it.
bool setup_has_begun_in(const fs::path& folder) {
    const fs::path marker = setup_marker_path(folder);
    if (platform::path_exists(marker)) return true;
    const auto is_unfinished_marker = [&](const fs::path& file) {
        // The marker is called "setup", so a name such as "setup.tmp-1" fits.
        return file.filename().native().starts_with((marker.filename() += ".tmp-").native());
    };
    // Nothing else may be in `folder`. An empty marker folder passes too, as all_of is true for an
    // empty list.
    return platform::is_folder(marker.parent_path()) && platform::list_folder(folder).size() == 1 &&
           std::ranges::all_of(platform::list_folder(marker.parent_path()), is_unfinished_marker);
}

/// A folder that cannot be listed counts as holding something.
bool holds_other_things(const fs::path& folder) {
    std::error_code error;
    // A folder with a record or a begun setup does not count, so the player can choose it again.
    return platform::path_exists(folder) && !has_record(folder) && !fs::is_empty(folder, error) &&
           !setup_has_begun_in(folder);
}

fs::path folder_meant_by(const fs::path& chosen) {
    if (!platform::is_absolute_path(chosen))
        throw_destination_unsuitable("Choose a full path, such as a folder in your home.");
    fs::path folder = platform::normal_path(chosen);
    // A root has no file name either, so it must be handled before the branch that drops a
    // trailing separator, as in "/opt/games/".
    if (platform::is_root_path(folder))
        folder /= product_folder_name;
    else if (!folder.has_filename())
        folder = folder.parent_path();

    if (something_is_at(folder) && !platform::is_folder(folder))
        throw_destination_unsuitable("That is a file. Choose a folder.");
    if (holds_other_things(folder)) folder /= product_folder_name;
    // Comes after the subfolder may have been added, so that a link in its place is refused as
    // well.
    if (platform::is_link(folder))
        throw_destination_unsuitable("That folder is a link to another place. Choose the real folder.");
    // Looks again because `folder` may now be the product's subfolder. There is no second step
    // down: if that is occupied too, the choice is refused.
    if (holds_other_things(folder) || platform::is_file(folder))
        throw_destination_unsuitable(
            "\"" + std::string(product_folder_name) +
            "\" already exists there with other files in it. Choose another folder.");
    return folder;
}

// With only "/home/a" in place, "/home/a/new/game" gives "/home/a". The walk stops at a root even
// if that does not exist, as with a drive that is not connected, so the result can be a missing
// path.
fs::path nearest_existing_folder(fs::path path) {
    while (!platform::path_exists(path) && !platform::is_root_path(path) && path.has_relative_path())
        path = path.parent_path();
    return path;
}

void require_apart_from_source(const fs::path& folder, const fs::path& source_folder) {
    // Without a source folder there is nothing to keep apart from.
    if (source_folder.empty()) return;
    const fs::path destination = platform::resolved_path(folder);
    const fs::path source = platform::resolved_path(source_folder);
    // Neither folder may lie within the other, so the test runs both ways round.
    if (path_within(destination, source) || path_within(source, destination))
        throw_destination_unsuitable("Choose a folder outside the one that holds your original files, so "
                                     "that you can remove those later.");
}

void require_writable(const fs::path& folder, const fs::path& existing) {
    // The process id keeps two launchers that run at once from using the same test file.
    const fs::path test_file = existing / (".zorvane-racing-" + std::to_string(platform::process_id()));
    try {
        platform::write_file_atomic(test_file, "test");
    } catch (const platform::FileError& error) {
        // At most the last level of the path may be missing for the folder to count as there. For
        // "/opt/x/y" with only "/opt" in place, the player is told that the place does not exist.
        const bool is_there =
            platform::path_exists(existing) && (existing == folder || existing == folder.parent_path());
        throw_destination_unsuitable(
            is_there ? "This folder cannot be written to. Choose a folder in your own user area."
                     : "That place does not exist. If it is on a removable drive, connect it, or choose "
                       "another folder.",
            error.what());
    }
    platform::remove_quietly(test_file);
}

} // namespace

Destination inspect_destination(const fs::path& chosen, const fs::path& source_folder, std::uint64_t needed) {
    const fs::path folder = folder_meant_by(chosen);
    const fs::path existing = nearest_existing_folder(folder);
    require_apart_from_source(folder, source_folder);
    // Comes before the space check, so that a missing or read-only place is reported as that and
    // not as a full one.
    require_writable(folder, existing);

    const std::uint64_t free = platform::free_space(existing);
    // The message adds one to the whole MiB, so that a need of 300.5 is shown as 301 and not as
    // too little.
    if (free < needed)
        throw LauncherError(ErrorKind::no_space,
                            "There is not enough free space here. About " + std::to_string(needed / MiB + 1) +
                                " MB are needed.",
                            std::to_string(free));
    return {folder, has_record(folder), free};
}

std::uint64_t space_needed(const DataRules& rules, const std::vector<VersionManifest>& setup_manifests,
                           std::uint64_t setup_bytes) {
    // Data of 1000 MiB, a program of 50 and a setup of 400 make 1000 + 50 + 800 + 128 = 1978 MiB,
    // before the installed sizes are added.
    std::uint64_t needed = rules.data.size + rules.program.size + 2 * setup_bytes + spare_room;
    for (const VersionManifest& manifest : setup_manifests)
        needed += manifest.installed_size();
    return needed;
}

fs::path default_installation_folder() {
    if (const fs::path local = platform::environment_path("LOCALAPPDATA"); !local.empty())
        return local / "Programs" / product_folder_name;
    if (const fs::path home = platform::environment_path("USERPROFILE"); !home.empty())
        return home / product_folder_name;
    // Starts from the full current path because folder_meant_by refuses a relative one.
    return fs::current_path() / product_folder_name;
}

bool looks_like_game_folder(const fs::path& folder) {
    // Either name will do on any system, so a copy made for another one is recognised too.
    const bool has_program =
        platform::is_file(folder / "zorvane-racing") || platform::is_file(folder / "zorvane-racing.exe");
    return !has_record(folder) && has_program && platform::is_folder(folder / "data");
}

// setup_has_begun_in looks for unfinished markers in the parent of this path, so the two must
// change together.
fs::path setup_marker_path(const fs::path& root) {
    return staging_folder({root}) / "setup";
}

void throw_destination_unsuitable(const std::string& message, const std::string& detail) {
    throw LauncherError(ErrorKind::destination_unsuitable, message, detail);
}

} // namespace zvr::launcher
