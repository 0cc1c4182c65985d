/*
 * Draws the page for updates, for installed and downloadable game versions, and for network play.
 * Each frame builds fresh rows from the installation record and the last update check, sorts them
 * and draws them one by one. Clicks call the model at once, in the middle of drawing, so the page
 * tests the installation again before each section that reads it. The rows hold copies and do not
 * point into the record, which lets the loop go on after a click on Use.
 */
#include "foundation/build_info.h"
#include "foundation/version.h"
#include "launcher/ui/layout.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/scopes.h"
#include "launcher/ui/widgets.h"

#include <SDL3/SDL_clipboard.h>

#include <algorithm>

namespace zvr::launcher::ui {

/// A game version that is installed, or that can be downloaded.
struct VersionRow {
    std::string version;
    std::string tag;
    bool installed = false;
    bool active = false;
    // False for a withdrawn download or an expired check; the row is still shown, with its button
    // disabled.
    bool usable = true;
    /// A warning; may be empty.
    std::string note;

    bool removable() const { return installed && !active; }
};

namespace {

void draw_release(const Release& release) {
    fact(release.component == Component::launcher ? "Launcher" : "Game",
         release.version + ", " + release.date + ", " + format_size(release.size));
    if (!release.notes.empty()) text(release.notes, palette().muted);
}

void draw_update_offer(Model& model) {
    if (model.plan.game) draw_release(*model.plan.game);
    if (model.plan.launcher) draw_release(*model.plan.launcher);
    if (button("Update now", ButtonKind::primary)) model.update_now();
    // Later hides only itself here: the releases and Update now stay on the page. The flag is
    // tested before button_beside, so a dismissed offer does not draw the button at all.
    if (!model.update_dismissed && button_beside("Later", ButtonKind::quiet)) model.update_dismissed = true;
}

void draw_update_state(Model& model) {
    switch (model.update_state) {
    case UpdateState::no_service:
        return text("This build does not know an update service. Newer versions come as a new setup program, "
                    "which updates this installation and keeps your saves.",
                    palette().muted);
    case UpdateState::not_checked: return text("Not checked yet.", palette().muted);
    case UpdateState::checking: return text("Checking...", palette().muted);
    case UpdateState::up_to_date: return text("You have the newest version.");
    case UpdateState::available: return draw_update_offer(model);
    case UpdateState::note_only:
    case UpdateState::expired:
    case UpdateState::check_failed: return text(model.update_text, palette().warn);
    }
}

void draw_check_and_channel(Model& model) {
    if (button("Check for updates", ButtonKind::normal, model.update_state != UpdateState::checking))
        model.check_updates();
    label("Release channel");
    // A copy, so the setting itself changes only through set_channel. The warning below goes by
    // the copy.
    Channel channel = model.settings.channel;
    if (enum_choice("channel", {"Stable", "Experimental"}, channel)) model.set_channel(channel);
    if (channel == Channel::experimental) {
        text("Experimental versions are for trying things early. They may have faults and may not race "
             "against stable versions.",
             palette().warn);
    }
}

// The tag shows one thing, in this order: selected, used before, size. In the note a withdrawal
// likewise hides a failed start. usable stays true, so a withdrawn version that is already
// installed can still be chosen, with the warning below it.
VersionRow row_of(const InstalledVersion& entry, const VersionSlots& slots) {
    VersionRow row;
    row.version = entry.version;
    row.installed = true;
    row.active = entry.version == slots.active;
    if (row.active)
        row.tag = "selected";
    else
        row.tag = entry.version == slots.previous ? "used before" : format_size(entry.installed_size);
    if (!entry.revoked.empty())
        row.note = "Withdrawn: " + entry.revoked;
    else if (entry.health == Health::failed)
        row.note = "It did not start on this computer.";
    return row;
}

// For a version that is not installed: installed and active stay false, so the row offers a
// download but no removal.
VersionRow row_of(const Release& release, const UpdateCheck& check) {
    return {.version = release.version,
            .tag = "download, " + format_size(release.size),
            .usable = !release.is_withdrawn() && !check.expired,
            .note = release.is_withdrawn() ? "Withdrawn: " + release.revoked : ""};
}

/// Newest first.
std::vector<VersionRow> version_rows(const InstallationRecord& record,
                                     const std::optional<UpdateCheck>& check) {
    std::vector<VersionRow> rows;
    for (const InstalledVersion& entry : record.versions) {
        if (entry.component == Component::game) rows.push_back(row_of(entry, record.game));
    }
    if (check) {
        for (const Release& release : releases_for(*check, Component::game, app::build_target())) {
            // An installed version is listed once, from the record, even if it can also be
            // downloaded.
            if (!record.find_version(Component::game, release.version))
                rows.push_back(row_of(release, *check));
        }
    }
    // Swapping a and b turns the ascending version_less into newest first: for a = 2.0 and b = 1.0
    // it asks whether 1.0 is less than 2.0, and so puts 2.0 in front.
    std::ranges::sort(
        rows, [](const VersionRow& a, const VersionRow& b) { return version_less(b.version, a.version); });
    return rows;
}

void draw_network_play(const InstallationRecord& record) {
    const InstalledVersion* game = record.find_version(Component::game, record.game.active);
    // Without a selected version that the record knows, the section stays empty under its heading.
    // Otherwise it only shows the values; the players compare them themselves.
    if (!game) return;
    text("Both players need matching rules, protocol and arithmetic. Choose the same version on both "
         "computers first. Arithmetic can still differ between processors, and the game then refuses the "
         "race instead of letting it drift apart.",
         palette().muted);
    const std::string rules = std::to_string(game->lan_rules);
    const std::string protocol = std::to_string(game->lan_protocol);
    fact("Rules", rules);
    fact("Protocol", protocol);
    fact("Arithmetic", game->lan_arithmetic.empty() ? "unknown" : game->lan_arithmetic);
    if (button("Copy for a friend")) {
        const std::string line = "Zorvane Racing " + game->version + " (" + game->revision + ", " +
                                 game->target + "), rules " + rules + ", protocol " + protocol +
                                 ", arithmetic " + game->lan_arithmetic;
        SDL_SetClipboardText(line.c_str());
    }
}

} // namespace

void Pages::draw_versions_page() {
    title("VERSIONS");
    draw_notice();
    if (!model.installation) return;

    heading("Updates");
    draw_update_state(model);
    if (model.update_state != UpdateState::no_service) draw_check_and_channel(model);

    heading("Game versions");
    // A button above may have changed the model since the first test.
    if (!model.installation) return;
    for (const VersionRow& row : version_rows(model.installation->record, model.update_check)) {
        // The rows after a removed version are drawn again in the next frame, from the changed record.
        if (draw_version_row(row) == RowOutcome::removed) break;
    }

    heading("Racing against friends");
    if (model.installation) draw_network_play(model.installation->record);
}

Pages::RowOutcome Pages::draw_version_row(const VersionRow& row) {
    // Kept in a named variable because the id is popped when it goes out of scope, which covers
    // each return below.
    const auto id = with_id(row.version);
    separator();
    fact(row.version, row.tag, row.active ? palette().accent : palette().muted);
    if (!row.note.empty()) text(row.note, palette().warn);
    if (row.active) return RowOutcome::kept;

    if (button((row.installed ? "Use " : "Download and use ") + row.version, ButtonKind::normal, row.usable))
        model.use_version(row.version);
    if (!row.removable()) return RowOutcome::kept;

    // Removal takes two clicks. The first stores this text, and from the next frame on the row
    // shows the second button instead. As the text names the version, arming 1.1 while 1.0 is
    // armed turns 1.0 back to its first button.
    const std::string removal = "Remove " + row.version;
    if (armed_confirmation != removal) {
        if (button_beside(removal, ButtonKind::quiet)) armed_confirmation = removal;
    } else if (button_beside("Really remove " + row.version, ButtonKind::danger)) {
        // Disarmed before the removal, so that the same version starts from the first button if it
        // is installed again.
        armed_confirmation.clear();
        model.remove_version(row.version);
        return RowOutcome::removed;
    }
    return RowOutcome::kept;
}

} // namespace zvr::launcher::ui
