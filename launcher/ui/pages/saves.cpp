/*
 * Lists the backups and restores one after a second click. The list is read once and kept in
 * backups until something resets it, so drawing does not read it again each frame.
 */
#include "foundation/utc_time.h"
#include "launcher/ui/layout.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/scopes.h"
#include "launcher/ui/widgets.h"

#include <algorithm>

namespace zvr::launcher::ui {
namespace {

void draw_backup_fact(const BackupEntry& backup) {
    std::string time = backup.taken;
    std::ranges::replace(time, 'T', ' ');
    std::erase(time, 'Z');
    const std::string origin = "from version " + backup.version;
    // The text comes from a file, and anyone may have edited that.
    if (time.size() <= date_length + 1)
        fact(backup.taken, origin);
    else
        fact(time.substr(0, date_length), time.substr(date_length + 1) + " UTC, " + origin);
}

} // namespace

void Pages::draw_saves_page() {
    title("SAVES");
    text("Drivers, records and Championship saves belong to you, not to a version. A copy is kept before "
         "another version opens them for the first time.",
         palette().muted);
    draw_notice();
    open_folder_button("Your saves and settings", model.config.user_data_folder);

    heading("Backups");
    if (!backups) backups = model.backups();
    if (backups->empty())
        text("No backups yet. The first one is made when you change versions.", palette().muted);
    for (std::size_t i = 0; i < backups->size(); ++i) {
        // Keeps the widgets of the entries apart, as their captions may be equal.
        const auto id = with_id(std::to_string(i));
        separator();
        draw_backup_fact((*backups)[i]);
        if (restore_confirmed(i + 1)) {
            model.restore_backup((*backups)[i]);
            // The loop runs over this very list, so the method must return at once. The next draw
            // reads the backups anew.
            backups.reset();
            return;
        }
    }
}

bool Pages::restore_confirmed(std::size_t number) {
    const std::string restore = "Restore backup " + std::to_string(number);
    // The armed caption names one backup, so arming another disarms the first. The click that arms
    // returns false; the confirming buttons appear on the next draw.
    if (armed_confirmation != restore) {
        if (button(restore)) armed_confirmation = restore;
        return false;
    }
    const bool confirmed = button("Replace current saves", ButtonKind::danger);
    // The button must stand before the ||, or it would not be drawn in the frame of the
    // confirmation.
    if (button_beside("Keep current", ButtonKind::quiet) || confirmed) armed_confirmation.clear();
    return confirmed;
}

} // namespace zvr::launcher::ui
