/*
 * Edits the launcher's own settings in place and saves them once per frame if they differ from a
 * copy taken at the start. The entry in the applications menu is not one of those settings: its
 * state is looked up in the system, cached in menu_entry_present, and asked for again after each
 * change.
 */
#include "launcher/shortcut.h"
#include "launcher/ui/layout.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/theme.h"
#include "launcher/ui/widgets.h"

#include <algorithm>
#include <exception>

namespace zvr::launcher::ui {
namespace {

// Lookup, writing and removal all use this pair, so a changed value can leave an entry made
// earlier unrecognized.
constexpr const char* menu_entry_id = "zorvane-racing-launcher";
constexpr const char* menu_entry_name = "Zorvane Racing";

constexpr int smallest_text_percent = 100;
constexpr int text_step_percent = 25;

MenuEntry menu_entry_for(const Installation& installation) {
    return {.id = menu_entry_id,
            .name = menu_entry_name,
            .comment = "Toy-car racing with your own Brimholt disc",
            .program = entry_program_path(installation.paths),
            .icon = installation.active_folder(Component::launcher) / "zorvane-racing.png"};
}

void choose_text_size(std::int32_t& percent) {
    // Must match the constants above: entry i stands for 100 + 25 * i.
    const std::vector<std::string> sizes{"100%", "125%", "150%", "175%", "200%"};
    // Rounds to the nearest step, so 137 selects 125% and 138 selects 150%. Values outside the
    // list go to its ends: 50 gives -1 and becomes 0, 300 gives 8 and becomes 4. The stored
    // percentage changes only when the player chooses.
    const int nearest = (percent - smallest_text_percent + text_step_percent / 2) / text_step_percent;
    std::size_t selected = std::min(static_cast<std::size_t>(std::max(nearest, 0)), sizes.size() - 1);
    label("Text size");
    if (choice("text", sizes, selected))
        percent = smallest_text_percent + text_step_percent * static_cast<int>(selected);
    gap(4);
}

} // namespace

void Pages::draw_settings_page() {
    LauncherSettings& settings = model.settings;
    const LauncherSettings before = settings;
    title("SETTINGS");
    // The next click on the rail clears the note of "Licenses", so only this page can show it.
    draw_notice();
    choose_text_size(settings.text_scale);
    toggle("High contrast", settings.high_contrast);
    toggle("Reduce motion", settings.reduced_motion, "Cars and progress lanes stand still.");

    heading("Behavior");
    toggle("Come back here after the game", settings.keep_open,
           "Otherwise this window closes once the game is on screen.");
    // Without an update service the toggle is hidden and its stored value stays as it was.
    if (model.update_state != UpdateState::no_service) {
        toggle("Look for updates when this window opens", settings.check_on_start,
               "One request to the update server. Nothing is installed without your choice.");
    }
    draw_menu_entry_toggle();
    if (settings != before) model.save_settings();

    heading("About");
    text("This launcher installs Zorvane Racing, keeps it up to date and starts it. It holds nothing of "
         "Brimholt: those files come from your own disc.",
         palette().muted);
    if (model.installation && button("Licenses"))
        open_folder(model.installation->active_folder(Component::launcher));
}

void Pages::draw_menu_entry_toggle() {
    if (!menu_entry_present) menu_entry_present = has_shortcut(menu_entry_id, menu_entry_name);
    // A copy for the widget, so the cache never holds a wish that the system has not fulfilled.
    bool wanted = *menu_entry_present;
    if (toggle("Show in the applications menu", wanted)) set_menu_entry(wanted);
}

void Pages::set_menu_entry(bool add) {
    // Reset before the attempt, so that after a failure too the next draw shows what is really
    // there.
    menu_entry_present.reset();
    try {
        if (!add)
            remove_shortcut(menu_entry_id, menu_entry_name);
        else if (model.installation)
            write_shortcut(menu_entry_for(*model.installation));
    } catch (const std::exception& error) {
        // A failed change is logged and goes no further, so it cannot break off the drawing of the
        // page.
        model.log(error.what());
    }
}

} // namespace zvr::launcher::ui
