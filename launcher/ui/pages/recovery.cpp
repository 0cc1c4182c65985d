/*
 * Draws the pages for a launcher without a usable installation: none known, one left half
 * finished, or one whose folder is gone. The first and last share a finder that takes a typed path
 * or opens a folder chooser, and both keep the typed text in locate_text.
 */
#include "foundation/platform/paths.h"
#include "launcher/ui/layout.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/theme.h"
#include "launcher/ui/widgets.h"

namespace zvr::launcher::ui {

void Pages::draw_not_installed_page() {
    title("NOT INSTALLED YET");
    text("This is the launcher on its own. Run the Zorvane Racing setup program to install the game, or show "
         "where it is already installed.");
    draw_notice();
    // The visible label needs room too, so the field takes only 0.7 of the width. The other page
    // hides its label behind ## and uses the full width.
    draw_installation_finder("Folder", 0.7f * width_up_to(widest_field));
}

void Pages::draw_recovery_pages() {
    // Every state but partial falls through to the missing-folder page, so the caller must keep
    // other states away.
    if (model.state == InstallationState::partial) {
        title("ALMOST THERE");
        text("The installation was interrupted before it finished. Run the setup program again and choose "
             "the same folder; it continues with what is already there.");
        draw_notice();
        if (button("Try to repair", ButtonKind::primary)) model.repair();
        return;
    }
    title("WHERE DID IT GO?");
    text("Zorvane Racing was installed here, but the folder is not available. If it is on a USB drive or "
         "another disk, connect it and try again.");
    text(platform::to_utf8(model.missing_folder), palette().muted);
    draw_notice();
    if (button("Try again", ButtonKind::primary)) model.find_installation_again();

    separator();
    label("Moved it?", "Show the folder that holds it now.");
    draw_installation_finder("##locate", width_up_to(widest_field));
}

void Pages::draw_installation_finder(const std::string& name, float width) {
    if (const auto folder = entered_path(name, locate_text, width)) model.use_installation_folder(*folder);
    // This only opens the chooser; the typed path above is the one acted on here.
    if (button("Browse...")) open_chooser(ChoiceKind::installation_folder, Choose::folder);
}

} // namespace zvr::launcher::ui
