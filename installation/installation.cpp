/*
 * Ties the places of an installation to its record in memory, and guards changes with locks. The
 * record is kept twice on disk: loading takes the first copy that parses, saving writes both.
 * Neither takes a lock of its own, so the caller must hold the one from lock_for_change around
 * both, or a change by another process could be lost. Work folders share a name prefix, by which
 * clear_staging finds them again.
 */
#include "installation/installation.h"

#include "foundation/launcher_error.h"
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zvr::launcher {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t max_record_size = 4 * MiB;
constexpr std::wstring_view work_folder_prefix = L"work-";
constexpr std::size_t work_folder_digits = 16;

/// The record, then its backup copy.
std::array<fs::path, 2> record_files(const app::InstallationPaths& paths) {
    return {paths.record(), paths.record() += ".bak"};
}

} // namespace

Installation Installation::create(app::InstallationPaths paths) {
    Installation installation{std::move(paths), {}};
    installation.record.id = random_id();
    return installation;
}

Installation Installation::open(app::InstallationPaths paths) {
    Installation installation{std::move(paths), {}};
    installation.load_record();
    return installation;
}

void Installation::load_record() {
    std::string problem = "no record";
    for (const fs::path& file : record_files(paths)) {
        const auto text = platform::read_file(file, max_record_size);
        if (!text) continue;
        try {
            // The assignment happens only once a text has parsed, so a failure leaves the old
            // record in place. If neither copy gave a text, the detail stays "no record";
            // otherwise it names the last copy that failed to parse.
            record = record_from_json(*text);
            return;
        } catch (const std::exception& error) {
            problem = platform::to_utf8(file) + ": " + error.what();
        }
    }
    throw LauncherError(ErrorKind::needs_repair, "The installation record is damaged. Repair can rebuild it.",
                        problem);
}

void Installation::save_record() const {
    const std::string text = record_to_json(record);
    // A text that does not read back would ruin both copies at once.
    record_from_json(text);
    // Should saving stop between the two, the record is new and the backup old; load_record tries
    // the record first and so gets the new one.
    for (const fs::path& file : record_files(paths))
        platform::write_file_atomic(file, text);
}

fs::path Installation::version_folder(Component component, std::string_view version) const {
    return paths.root / component_name(component) / platform::from_utf8(version);
}

fs::path Installation::active_folder(Component component) const {
    return version_folder(component, record.slots(component).active);
}

fs::path Installation::package_path(const InstalledVersion& entry) const {
    return packages_folder(paths) / platform::from_utf8(package_file_name(entry));
}

fs::path Installation::active_program(Component component) const {
    const InstalledVersion* entry = record.find_version(component, record.slots(component).active);
    if (!entry)
        throw LauncherError(ErrorKind::needs_repair, "No playable version is installed. Choose Repair.",
                            "active version is not recorded");
    return version_folder(component, entry->version) / program_file_name(component, entry->target);
}

platform::FileLock Installation::lock_for_change() const {
    auto lock = platform::try_lock(locks_folder(paths) / "install.lock", platform::LockMode::exclusive);
    if (!lock)
        throw LauncherError(
            ErrorKind::busy,
            "Another Zorvane Racing window is already changing this installation. Wait for it to finish.");
    return std::move(*lock);
}

fs::path Installation::new_work_folder() const {
    fs::path folder = staging_folder(paths) / work_folder_prefix;
    // Joins the digits to the prefix, where / would start a folder below it: the result is one
    // name, "work-" and 16 characters.
    folder += random_id().substr(0, work_folder_digits);
    platform::create_folders(folder);
    return folder;
}

// Cannot tell an abandoned work folder from one in use, so call it only while no other operation
// is under way.
void Installation::clear_staging() const {
    // Behind a link the listing would show, and the loop would delete, folders that lie somewhere
    // else.
    if (platform::is_link(staging_folder(paths))) return;
    for (const fs::path& entry : platform::list_folder(staging_folder(paths)))
        if (entry.filename().wstring().starts_with(work_folder_prefix)) platform::remove_tree(entry);
}

bool Installation::kept_package_usable(const InstalledVersion& entry,
                                       const platform::ProgressCallback& progress) const {
    const fs::path package = package_path(entry);
    // The size is compared first, so a package that was cut short is refused without the long
    // hashing.
    if (platform::size_of_file(package) != entry.size) return false;
    const auto digest = platform::hash_file(package, progress);
    // Stopping is not an answer: false here would pass for a damaged package.
    if (!digest) throw Cancelled();
    return *digest == entry.sha256;
}

bool has_record(const fs::path& folder) {
    // Only presence counts; a damaged record still marks the folder as an installation.
    return std::ranges::any_of(record_files({folder}), platform::is_file);
}

std::string package_file_name(const InstalledVersion& entry) {
    return std::string(component_name(entry.component)) + "-" + entry.version + "-" + entry.target + ".zip";
}

fs::path entry_program_path(const app::InstallationPaths& paths) {
    return paths.root / entry_program_name;
}

fs::path downloads_folder(const app::InstallationPaths& paths) {
    return paths.root / "downloads";
}

fs::path locks_folder(const app::InstallationPaths& paths) {
    return paths.root / "locks";
}

fs::path packages_folder(const app::InstallationPaths& paths) {
    return paths.root / "packages";
}

fs::path staging_folder(const app::InstallationPaths& paths) {
    return paths.root / "staging";
}

std::optional<platform::FileLock> lock_game(const app::InstallationPaths& paths) {
    return platform::try_lock(locks_folder(paths) / "game.lock", platform::LockMode::exclusive);
}

platform::FileLock lock_game_or_refuse(const app::InstallationPaths& paths, const char* refusal) {
    auto lock = lock_game(paths);
    if (!lock) throw LauncherError(ErrorKind::busy, refusal);
    return std::move(*lock);
}

bool game_lock_held(const app::InstallationPaths& paths) {
    try {
        // Tries the lock and lets it go at once. The lock cannot be taken twice, so the answer is
        // also true while this process holds it.
        return !lock_game(paths);
    } catch (const platform::FileError&) {
        // Trouble with the lock file counts as no running game.
        return false;
    }
}

std::optional<std::string> file_digest(const fs::path& path) {
    if (!platform::is_file(path)) return std::nullopt;
    return platform::hash_file(path);
}

bool path_within(const fs::path& inner, const fs::path& outer) {
    // With outer "/games/zr", "/games/zr/packages" gives "packages" and the folder itself gives
    // ".", so both are within; "/games/zr2" gives "../zr2" and is not. Paths on different drives
    // give an empty result.
    const fs::path relative = inner.lexically_relative(outer);
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace zvr::launcher
