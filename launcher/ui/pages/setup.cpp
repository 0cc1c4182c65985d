/*
 * Draws the setup pages of the launcher: finding the original game data, choosing the folder to
 * install into, and the page shown when setup is done. The code runs anew for each frame, so a
 * click changes state and a later frame shows the result. setup_step picks between the first two
 * pages, while model.setup holds what the latest look found out about source and destination. An
 * empty destination_text is the signal to refill that field from the folder the look has settled.
 */
#include "foundation/platform/paths.h"
#include "installation/destination.h"
#include "launcher/ui/layout.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/theme.h"
#include "launcher/ui/widgets.h"

#include <utility>

namespace zvr::launcher::ui {
namespace {

using platform::to_utf8;

bool has_originals(const SetupLook& setup) {
    return setup.originals || setup.originals_in_place;
}

void draw_source_verdict(const SetupLook& setup) {
    if (!setup.source_problem.empty())
        text(setup.source_problem, palette().error);
    else if (setup.originals)
        text("Both files are here.", palette().ok);
    else if (setup.originals_in_place)
        text("The installation already holds its own copy. You can go on without the disc.", palette().ok);
}

std::string destination_intro(const SetupLook& setup) {
    if (setup.originals_in_place && !setup.originals)
        return "This folder already holds its own copy of the game data, so you do not need the disc.";
    return "About " + format_size(setup.space_needed) +
           " are needed. The game data is copied, so the disc can leave the drive afterwards.";
}

// A problem outranks the rest, then comes the record of an existing installation, and only then
// the free space. With neither a problem nor a destination nothing is drawn.
void draw_destination_verdict(const SetupLook& setup) {
    if (!setup.destination_problem.empty()) {
        text(setup.destination_problem, palette().error);
    } else if (setup.destination && setup.destination->has_record) {
        text("Zorvane Racing is already here. It will be updated or repaired, and your saves stay as they "
             "are.",
             palette().ok);
    } else if (setup.destination) {
        text(format_size(setup.destination->free) + " free.", palette().ok);
    }
}

} // namespace

// A finished setup is tested first, so its page is shown whatever setup_mode says. Until the first
// look ends neither the disc nor the destination page is drawn, since the result decides which one
// comes first.
void Pages::draw_setup_pages() {
    if (model.setup.setup_finished) return draw_ready_to_race_page();
    if (!model.setup_mode()) return draw_not_installed_page();

    if (!first_look_done) {
        if (model.look_running()) return text("Checking the folder...", palette().muted);
        first_look_done = true;
        // Happens once only, so that Back can still lead to the disc page when the folder holds
        // its own copy.
        if (model.setup.originals_in_place) setup_step = SetupStep::destination;
    }
    if (setup_step == SetupStep::disc)
        draw_disc_page();
    else
        draw_destination_page();
}

void Pages::draw_disc_page() {
    title("YOUR BRIMHOLT DISC");
    text("Insert the disc, choose its ISO image, or choose a folder that holds quorbin.dat and Brimholt.exe. "
         "They are only read, never changed or run.");
    draw_notice();

    search_discs();
    // Takes the first disc only while nothing is chosen. use_source fills source_text, so this
    // does not replace what the player typed.
    if (!discs.empty() && !model.setup.originals && source_text.empty()) use_source(discs.front());
    draw_source_choices();

    if (model.look_running())
        text("Looking for both files...", palette().muted);
    else if (disc_search.valid())
        text("Looking for a disc...", palette().muted);
    draw_source_verdict(model.setup);

    separator();
    if (button("Next: where to install", ButtonKind::primary,
               has_originals(model.setup) || model.look_running())) {
        setup_step = SetupStep::destination;
        model.message.reset();
        // Emptied so that the next page fills the field from the current destination.
        destination_text.clear();
    }
}

void Pages::draw_source_choices() {
    label("Disc, ISO image or folder");
    if (const auto source = entered_path("##source", source_text, width_up_to(widest_field)))
        model.set_source(*source);

    if (button("Choose ISO image..."))
        open_chooser(ChoiceKind::source, Choose::iso_image, platform::from_utf8(source_text));
    if (button_beside("Choose folder..."))
        open_chooser(ChoiceKind::source, Choose::folder, platform::from_utf8(source_text));
    // search_discs starts the new search in a later frame, after the result of one still running
    // has been collected.
    if (button_beside("Look for the disc again")) disc_search_started = false;

    for (const std::filesystem::path& disc : discs) {
        if (disc != model.setup.source && button("Use " + to_utf8(disc))) use_source(disc);
    }
}

void Pages::use_source(const std::filesystem::path& source) {
    source_text = to_utf8(source);
    model.set_source(source);
}

void Pages::draw_destination_page() {
    const SetupLook& setup = model.setup;
    title("WHERE TO INSTALL");
    text(destination_intro(setup));
    draw_notice();

    draw_destination_choices();
    if (model.look_running())
        text("Checking the folder...", palette().muted);
    else
        draw_destination_verdict(setup);

    separator();
    if (setup.originals) fact("From", to_utf8(setup.source));
    if (setup.destination) fact("To", to_utf8(setup.destination->folder));
    draw_install_buttons();

    // The look before the install may find that the disc has left the drive.
    if (!setup.source_problem.empty() && !setup.originals_in_place) setup_step = SetupStep::disc;
}

// An empty field is filled with the folder as the look has settled it, which may lie below the chosen one.
void Pages::draw_destination_choices() {
    const std::optional<Destination>& destination = model.setup.destination;
    if (destination_text.empty() && destination) destination_text = to_utf8(destination->folder);

    label("Folder");
    if (const auto folder = entered_path("##destination", destination_text, width_up_to(widest_field))) {
        model.set_destination(*folder);
        destination_typed = true;
    }
    // Waits for the look at the typed path. If there is a settled folder, the field is emptied and
    // the next frame shows that folder; if not, the text stays for the player to correct.
    if (destination_typed && !model.look_running()) {
        destination_typed = false;
        if (destination) destination_text.clear();
    }

    if (button("Browse...")) {
        // Starts one level up, so that the folder is seen among its neighbours. Without a
        // destination the start path is empty.
        open_chooser(ChoiceKind::destination, Choose::folder,
                     destination ? destination->folder.parent_path() : std::filesystem::path());
    }
    if (button_beside("Suggested folder", ButtonKind::quiet)) {
        model.set_destination(default_installation_folder());
        destination_text.clear();
    }
}

void Pages::draw_install_buttons() {
    const SetupLook& setup = model.setup;
    // A settled folder with no source of game data leads back to the disc page instead of offering
    // Install.
    if (setup.destination && !has_originals(setup)) {
        if (button("Next: your disc", ButtonKind::primary)) setup_step = SetupStep::disc;
    } else if (button("Install", ButtonKind::primary, setup.destination || model.look_running())) {
        model.request_install();
    }
    if (button_beside("Back")) setup_step = SetupStep::disc;
}

void Pages::draw_ready_to_race_page() {
    title("READY TO RACE");
    text(model.setup.originals
             ? "Your Brimholt files were copied and checked. You can eject the disc, and move or delete an "
               "image or temporary copy of it. The game no longer needs them."
             : "The installed copy of your Brimholt files was checked and is complete. Your saves are as "
               "they were.");
    label("Installed in");
    text(to_utf8(model.installation_folder), palette().muted);
    text("Keep the \"data\" folder in there: it holds the game's own copy.", palette().muted);
    draw_notice();

    gap(8);
    if (toggle("Add to the applications menu", add_to_menu)) focus_play = false;
    gap(8);
    // Focus goes to the next widget, so this must stand directly before the Start button. The
    // exchange makes it happen once, and using the toggle cancels it, so that the focus is not
    // pulled away.
    if (std::exchange(focus_play, false)) ImGui::SetKeyboardFocusHere();
    if (button("Start Zorvane Racing", ButtonKind::primary)) {
        // The toggle only changes add_to_menu; its value is applied here, when the player starts
        // the game.
        set_menu_entry(add_to_menu);
        model.close_now = true;
        model.relaunch = true;
    }
}

} // namespace zvr::launcher::ui
