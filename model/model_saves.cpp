/*
 * Lists the backups of the saves and puts one back, provided that an installation exists, the
 * model is idle and no game holds its lock.
 */
#include "foundation/launcher_error.h"
#include "foundation/utc_time.h"
#include "model/model.h"

namespace zvr::launcher {

std::filesystem::path Model::saves_path() const {
    return app::saves_path_in(config.user_data_folder);
}

std::vector<BackupEntry> Model::backups() const {
    return list_backups(saves_path());
}

void Model::restore_backup(const BackupEntry& backup) {
    if (!installation || !idle()) return;
    attempt_change([&] {
        if (game_lock_held(installation->paths))
            throw LauncherError(ErrorKind::busy, "Close the game before restoring a backup.");
        // The qualifier is needed: a bare `restore_backup` would find this member function, not
        // the free one that does the work.
        launcher::restore_backup(saves_path(), backup, active_game_version());
        set_message(MessageSeverity::success, "The backup from " + backup.taken.substr(0, date_length) +
                                                  " is back. The saves it replaced were backed up first.");
    });
}

} // namespace zvr::launcher
