#pragma once

#include "foundation/installation_paths.h"
#include "foundation/platform/file.h"
#include "foundation/platform/lock.h"
#include "foundation/progress.h"
#include "installation/package.h"
#include "installation/probe.h"
#include "installation/record.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zvr::launcher {

enum class MarkFailed : bool { no, yes };

/// The refusal of a switch to another game version.
inline constexpr const char* game_is_running_text = "The game is running. The change waits until it ends.";

/// One installation folder, and a copy of its record that another process may have outdated.
///
/// To change it: take `lock_for_change`, call `load_record`, make the change, call `save_record`. Refusals
/// are LauncherErrors and change nothing; file problems are FileErrors. Used by one thread at a time.
struct Installation {
    app::InstallationPaths paths;
    InstallationRecord record;

    /// With an empty record and a new id. Touches no file.
    static Installation create(app::InstallationPaths paths);

    /// Fails as `load_record` does.
    static Installation open(app::InstallationPaths paths);

    /// With a new, unsaved record made from the kept packages, the newest of each component active. Throws
    /// needs_repair when a component has no usable package.
    static Installation rebuild_from_packages(const app::InstallationPaths& paths);

    /// Reads the record, or else its backup copy. Throws needs_repair, and keeps `record`, when both fail.
    void load_record();

    /// Replaces the record and then its backup copy, each atomically. A record that would not read back is
    /// not written.
    void save_record() const;

    // Places. Nothing is checked on disk.

    std::filesystem::path version_folder(Component component, std::string_view version) const;
    std::filesystem::path active_folder(Component component) const;
    std::filesystem::path package_path(const InstalledVersion& entry) const;

    /// Throws needs_repair when the active version has no entry.
    std::filesystem::path active_program(Component component) const;

    /// Does not wait, and is not reentrant: throws busy while any window holds the lock.
    [[nodiscard]] platform::FileLock lock_for_change() const;

    /// Creates a folder in staging, on the installation's own volume. Hand it to a WorkFolder.
    std::filesystem::path new_work_folder() const;

    /// Removes the work folders that interrupted operations left. Never throws.
    void clear_staging() const;

    /// Whether the kept package has the recorded size and digest. Throws when it cannot be read, and
    /// Cancelled when `progress` stops its hashing.
    bool kept_package_usable(const InstalledVersion& entry,
                             const platform::ProgressCallback& progress = {}) const;

    /// Checks, unpacks and probes the package in a work folder, and only then moves it into place, keeps
    /// the archive and updates the entry in `record`. Neither saves the record nor selects the version.
    /// Throws damaged, wont_run, Cancelled, and busy when the version's folder exists and the game runs.
    void install_package(const PackageLocation& package, const BuildInfoProbe& probe, ProgressSink& sink);

    // Changes of versions. Each saves the record when it has changed it.

    /// Makes an installed version the active one, on trial. Throws busy with `refusal` for the game while it
    /// runs.
    void select_version(Component component, std::string version, const char* refusal = game_is_running_text);

    /// `select_version` for a caller that already holds the game's lock, from `lock_game`, as one that
    /// backs up the saves first must: the lock is not taken twice, not even by one process.
    void select_version(Component component, std::string version, const platform::FileLock& game_lock);

    /// Ends the active version's trial: it has shown that it works.
    void mark_active_good(Component component);

    /// Both do nothing unless the active version is on trial.
    void count_trial_start(Component component);
    void uncount_trial_start(Component component);

    /// Swaps the active and the previous version and ends the trial. False when there is none to go back to.
    bool roll_back(Component component, MarkFailed mark_failed);

    /// Forgets a version and deletes its files and package. Refuses the active one, and the game's while
    /// it runs.
    void remove_version(Component component, std::string_view version);

    /// Of each component keeps the active, previous and pending version and the `keep` newest others. Stops
    /// quietly at the first removal that is refused.
    void prune_versions(std::size_t keep);

    // The entry program at the top follows the copy that came with the active launcher.

    /// Also true when the active launcher has no copy.
    bool entry_program_current() const;

    /// False, with the old program left in place, when that is in use or the launcher's copy is damaged.
    bool place_entry_program() const;
};

/// Whether the record or its backup copy is a file in `folder`.
bool has_record(const std::filesystem::path& folder);

/// Such as "game-1.4.0-windows-x86_64.zip".
std::string package_file_name(const InstalledVersion& entry);

/// The entry, untested, for the package in the file `archive`, whose manifest is `manifest`.
InstalledVersion describe_package(const VersionManifest& manifest, const std::filesystem::path& archive);

std::filesystem::path entry_program_path(const app::InstallationPaths& paths);
std::filesystem::path downloads_folder(const app::InstallationPaths& paths);
std::filesystem::path locks_folder(const app::InstallationPaths& paths);
std::filesystem::path packages_folder(const app::InstallationPaths& paths);
std::filesystem::path staging_folder(const app::InstallationPaths& paths);

/// The lock that the game holds while it runs; empty when it does. Whoever holds it keeps the game from
/// starting.
std::optional<platform::FileLock> lock_game(const app::InstallationPaths& paths);

/// `lock_game`, but throws busy with `refusal` as its text while the game runs.
[[nodiscard]] platform::FileLock lock_game_or_refuse(const app::InstallationPaths& paths,
                                                     const char* refusal);

/// Whether the game runs. Never throws.
bool game_lock_held(const app::InstallationPaths& paths);

/// The SHA-256 of a regular file; empty for anything else. Throws FileError when it cannot be read.
std::optional<std::string> file_digest(const std::filesystem::path& path);

/// Whether `inner` is `outer` or lies inside it, going by their text alone, letter case included.
bool path_within(const std::filesystem::path& inner, const std::filesystem::path& outer);

} // namespace zvr::launcher
