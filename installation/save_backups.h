#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The saves are one file that only the game understands, with a marker beside it that names its format.
// `saves` is always the path of that file.
namespace zvr::app {

std::filesystem::path saves_path_in(const std::filesystem::path& user_data_folder);

std::filesystem::path schema_marker_path(const std::filesystem::path& saves);

/// 1 without a marker. A marker that holds no positive number gives the largest int: newer than any game.
int read_saves_schema(const std::filesystem::path& saves);

} // namespace zvr::app

namespace zvr::launcher {

struct BackupEntry {
    std::filesystem::path folder;
    /// UTC time text.
    std::string taken;
    /// The game version that was active then; may be empty.
    std::string version;
};

/// Whether a game version with this `profile_schema` can open the saves.
bool saves_schema_supported(const std::filesystem::path& saves, int profile_schema);

std::filesystem::path backups_folder(const std::filesystem::path& saves);

/// The order of the list: newest first.
bool backup_before(const BackupEntry& a, const BackupEntry& b);

/// Leaves out whatever is not a whole backup. Never throws for a file problem.
std::vector<BackupEntry> list_backups(const std::filesystem::path& saves);

// The callers of these two hold the install lock, and know that the game does not run.

/// True when the saves are now in a backup: a new one, or the newest if that holds the same. False, with
/// nothing changed, when there are none that can be read. Ten backups are kept, this one among them.
bool take_backup(const std::filesystem::path& saves, const std::string& version);

/// Puts the backup in place of the saves, which are first backed up under `version`. Throws LauncherError
/// when the backup cannot be read or the saves cannot be backed up, FileError when writing fails; the saves,
/// their marker and every earlier backup are then as they were.
void restore_backup(const std::filesystem::path& saves, const BackupEntry& backup,
                    const std::string& version);

} // namespace zvr::launcher
