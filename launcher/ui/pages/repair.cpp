/*
 * Offers checking, repair, removal of temporary files and access to the log, with each button
 * handing its work straight to the model.
 */
#include "foundation/user_folders.h"
#include "launcher/ui/layout.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/theme.h"
#include "launcher/ui/widgets.h"

namespace zvr::launcher::ui {

void Pages::draw_repair_page() {
    title("REPAIR");
    text("Check compares every file with what was installed. Repair restores only what is damaged. Neither "
         "touches your saves.",
         palette().muted);
    draw_notice();
    if (button("Check everything", ButtonKind::primary)) model.verify();
    // Runs without a source, unlike the buttons in draw_repair_sources, which name a disc or
    // folder.
    if (button_beside("Repair")) model.repair();

    // Without an installation there are no folders to open, so this part is left out while the
    // rest of the page stays.
    if (model.installation) {
        const app::InstallationPaths paths = model.installation->paths;
        open_folder_button("Installation", paths.root);
        open_folder_button("The game's copy of your Brimholt files", paths.originals());
        text("This copy is what lets you play without the disc. Deleting it means importing from the disc "
             "again.",
             palette().muted);
    }

    heading("Temporary files");
    text("The game rebuilds these when it needs them.", palette().muted);
    if (button("Remove temporary files")) model.remove_temporary_files();

    heading("Diagnostics");
    text("The log stays on this computer. Personal folder names are left out of it.", palette().muted);
    // The log lies under the user data folder, so the button works without an installation.
    if (button("Open log folder")) open_folder(app::logs_folder(model.config.user_data_folder));
}

} // namespace zvr::launcher::ui
