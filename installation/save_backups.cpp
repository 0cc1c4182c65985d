/*
 * Keeps copies of the player's saves and puts them back on request. The saves file and the schema
 * marker beside it are treated as one unit: they are read, compared, stored and restored together,
 * since the marker tells which game versions can read the saves. Each backup is a folder of its
 * own, and it counts as one only when it holds both a readable record and a copy of the saves. New
 * backups are stored before old ones are pruned, and a restore first backs up the saves it is
 * about to replace.
 */
#include "installation/save_backups.h"

#include "foundation/json.h"
#include "foundation/launcher_error.h"
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "foundation/utc_time.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <optional>
#include <ranges>
#include <tuple>
#include <utility>

namespace fs = std::filesystem;

namespace zvr::app {

fs::path saves_path_in(const fs::path& user_data_folder) {
    return user_data_folder / "Brimholt.ini";
}

fs::path schema_marker_path(const fs::path& saves) {
    // Appends to the whole name and does not replace the extension: Brimholt.ini gives
    // Brimholt.ini.schema.
    return fs::path(saves) += ".schema";
}

// No marker means schema 1. A marker that is there but holds no number of at least 1 gives the
// largest int, so that the saves count as too new and not as old: "3" gives 3, while "0" and "abc"
// give the maximum.
int read_saves_schema(const fs::path& saves) {
    const fs::path marker = schema_marker_path(saves);
    if (!platform::path_exists(marker)) return 1;
    std::ifstream text(marker);
    int schema = 0;
    return text >> schema && schema >= 1 ? schema : std::numeric_limits<int>::max();
}

} // namespace zvr::app

namespace zvr::launcher {
namespace {

constexpr std::uint64_t max_saves_size = 16 * MiB;
constexpr std::uint64_t max_marker_size = 4 * KiB;
constexpr std::uint64_t max_backup_record_size = 4 * KiB;
constexpr std::size_t max_backups = 10;
constexpr std::string_view backup_record_name = "backup.json";

struct SavesContent {
    Bytes saves;
    // Empty when no marker could be read; restoring such content removes the marker beside the
    // saves.
    std::optional<Bytes> marker;

    bool operator==(const SavesContent&) const = default;
};

std::optional<SavesContent> read_content(const fs::path& saves) {
    auto bytes = platform::read_file_bytes(saves, max_saves_size);
    if (!bytes) return std::nullopt;
    return SavesContent{std::move(*bytes),
                        platform::read_file_bytes(app::schema_marker_path(saves), max_marker_size)};
}

std::optional<BackupEntry> read_backup(const fs::path& folder, const fs::path& saves) {
    const auto text = platform::read_file(folder / backup_record_name, max_backup_record_size);
    // A folder left without its record or its copy of the saves is passed over, so an interrupted
    // backup does not show up in the list.
    if (!text || !platform::is_file(folder / saves.filename())) return std::nullopt;
    try {
        const nlohmann::json record = parse_json(*text);
        BackupEntry backup{folder, {}, {}};
        backup.taken = field<std::string>(record, "taken");
        backup.version = field<std::string>(record, "version");
        return backup;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

fs::path create_backup_folder(const fs::path& parent, std::string name) {
    // Windows does not allow colons in file names.
    std::erase(name, ':');
    platform::create_folders(parent);
    fs::path folder = parent / name;
    // create_directory() returns false when the folder exists, so a second backup with the same
    // time gets a suffix: 102030, then 102030-1, then 102030-2.
    for (int counter = 1; !fs::create_directory(folder); ++counter)
        folder = parent / (name + "-" + std::to_string(counter));
    return folder;
}

/// The folder of the backup that now holds `content`.
fs::path store_backup(const fs::path& saves, const SavesContent& content, const std::string& version) {
    const std::vector<BackupEntry> backups = list_backups(saves);
    // Only the newest backup is compared, saves and marker alike. Unchanged saves thus add no
    // folder and push no older backup out, and the existing one keeps its time and version.
    // Content that went from A to B and back to A is stored again.
    if (!backups.empty() && read_content(backups.front().folder / saves.filename()) == content)
        return backups.front().folder;

    const std::string taken = format_utc_time(seconds_since_1970());
    fs::path folder = create_backup_folder(backups_folder(saves), taken);
    const fs::path copy = folder / saves.filename();
    platform::write_file_atomic(copy, content.saves);
    if (content.marker) platform::write_file_atomic(app::schema_marker_path(copy), *content.marker);
    // Last, because it is what makes the folder count as a backup.
    platform::write_file_atomic(folder / backup_record_name,
                                nlohmann::json{{"taken", taken}, {"version", version}}.dump());
    return folder;
}

void remove_backup(const fs::path& folder, const fs::path& saves) {
    const fs::path copy = folder / saves.filename();
    // The record goes first, so a removal that stops halfway leaves a folder that no longer counts
    // as a backup. The folder itself comes last, after the files in it.
    for (const fs::path& path : {folder / backup_record_name, copy, app::schema_marker_path(copy), folder})
        platform::remove_quietly(path);
}

/// `just_taken` is spared by name: after the clock was set back it looks like the oldest.
void prune_backups(const fs::path& saves, const fs::path& just_taken) {
    std::vector<BackupEntry> others = list_backups(saves);
    std::erase_if(others, [&](const BackupEntry& backup) { return backup.folder == just_taken; });
    // The list is sorted newest first, and the spared backup takes one of the ten places. With 12
    // backups, 11 remain here, the first 9 are kept and 2 are removed.
    for (const BackupEntry& backup : others | std::views::drop(max_backups - 1))
        remove_backup(backup.folder, saves);
}

void set_marker(const fs::path& marker, const std::optional<Bytes>& bytes) {
    if (bytes)
        platform::write_file_atomic(marker, *bytes);
    else
        platform::remove_quietly(marker);
}

void replace_saves(const fs::path& saves, const SavesContent& content) {
    const fs::path marker = app::schema_marker_path(saves);
    // Without a marker to restore, the saves go first. Should the work stop between the two steps,
    // the earlier marker is still there, and the saves are at worst taken for newer than they are.
    if (!content.marker) {
        platform::write_file_atomic(saves, content.saves);
        platform::remove_quietly(marker);
        return;
    }
    // Even a marker too large to be backed up is put back as it was.
    const auto earlier_marker = platform::read_file_bytes(marker, max_saves_size);
    // Here the marker goes first, so the restored saves never lie beside a missing or outdated
    // marker that would let an older game open them.
    set_marker(marker, content.marker);
    try {
        platform::write_file_atomic(saves, content.saves);
    } catch (const platform::FileError&) {
        // The new saves were not written, so the marker has to describe the earlier ones again.
        set_marker(marker, earlier_marker);
        throw;
    }
}

} // namespace

bool saves_schema_supported(const fs::path& saves, int profile_schema) {
    // An unreadable marker counts as the largest int and is therefore refused for every smaller
    // profile_schema.
    return app::read_saves_schema(saves) <= profile_schema;
}

fs::path backups_folder(const fs::path& saves) {
    return saves.parent_path() / "backups";
}

bool backup_before(const BackupEntry& a, const BackupEntry& b) {
    // Greater comes first, which sorts the newest to the front. Backups with the same time are
    // ordered by folder, so the order does not depend on how the folder was listed.
    return std::tie(a.taken, a.folder) > std::tie(b.taken, b.folder);
}

std::vector<BackupEntry> list_backups(const fs::path& saves) {
    std::vector<BackupEntry> backups;
    for (const fs::path& folder : platform::list_folder(backups_folder(saves)))
        if (auto backup = read_backup(folder, saves)) backups.push_back(std::move(*backup));
    std::ranges::sort(backups, backup_before);
    return backups;
}

// False means that there were no saves to read. True also covers the case where the newest backup
// already held the same content.
bool take_backup(const fs::path& saves, const std::string& version) {
    const auto content = read_content(saves);
    if (!content) return false;
    prune_backups(saves, store_backup(saves, *content, version));
    return true;
}

void restore_backup(const fs::path& saves, const BackupEntry& backup, const std::string& version) {
    const fs::path copy = backup.folder / saves.filename();
    // Held in memory from here on, so the later steps no longer depend on the backup's folder.
    const auto restored = read_content(copy);
    if (!restored)
        throw LauncherError(ErrorKind::general, "That backup can no longer be read.",
                            platform::to_utf8(copy));
    const auto replaced = read_content(saves);
    // Missing saves are fine, as nothing can be lost. Saves that exist but could not be read would
    // be overwritten without a copy, so the restore stops before it changes anything.
    if (!replaced && platform::path_exists(saves))
        throw LauncherError(ErrorKind::general,
                            "Your current saves could not be backed up, so nothing was restored.",
                            platform::to_utf8(saves));

    std::optional<fs::path> just_taken;
    // Stored before the saves are replaced: if this throws, the current saves are untouched.
    if (replaced) just_taken = store_backup(saves, *replaced, version);
    replace_saves(saves, *restored);
    // Only now, because the backup that was asked for may be the oldest.
    if (just_taken) prune_backups(saves, *just_taken);
}

} // namespace zvr::launcher
