/*
 * Draws the messages that head a page: first the page's own note, then the model's message in a
 * banner whose border and text take the colour of its severity. The message's action decides which
 * buttons follow, and Dismiss ends the row. One first_in_row flag is handed by reference through
 * the whole row, so the buttons of several methods share a single line of layout.
 */
#include "foundation/platform/paths.h"
#include "launcher/ui/layout.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/scopes.h"
#include "launcher/ui/widgets.h"

namespace zvr::launcher::ui {
namespace {

ImU32 color_of(MessageSeverity severity) {
    switch (severity) {
    case MessageSeverity::success: return palette().ok;
    case MessageSeverity::warning: return palette().warn;
    case MessageSeverity::error: return palette().error;
    case MessageSeverity::info: break;
    }
    return palette().text;
}

Scope in_banner(ImU32 border_color) {
    const auto background = with_color(ImGuiCol_ChildBg, palette().card);
    const auto border = with_color(ImGuiCol_Border, border_color);
    // Height 0 goes together with fit_height: the banner is as wide as the space left and as tall
    // as its text and buttons.
    return in_child("notice", {ImGui::GetContentRegionAvail().x, 0}, ImGuiChildFlags_Borders | fit_height,
                    scaled(18, 14));
}

} // namespace

void Pages::draw_notice() {
    if (!page_note.empty()) text(page_note, palette().warn);
    if (!model.message) return;
    {
        const ImU32 color = color_of(model.message->severity);
        const auto banner = in_banner(color);
        text(model.message->text, color);
        bool first_in_row = true;
        // The action is passed by value, so a handler that replaces or clears the message does not
        // disturb the switch that is running.
        draw_notice_actions(model.message->action, first_in_row);
        if (button_in_row(first_in_row, "Dismiss")) model.message.reset();
    }
    gap(6);
}

void Pages::draw_notice_actions(MessageAction action, bool& first_in_row) {
    switch (action) {
    case MessageAction::reset_picture:
        if (button_in_row(first_in_row, "Reset picture settings")) model.reset_picture();
        // Resetting the picture does not replace the retry, so this case shows both buttons.
        [[fallthrough]];
    case MessageAction::try_again:
        if (button_in_row(first_in_row, "Try again")) model.run_retry();
        break;
    case MessageAction::choose_originals:
        // The setup pages offer the same choice themselves.
        if (!model.setup_mode()) draw_repair_sources(first_in_row);
        break;
    case MessageAction::repair:
        if (button_in_row(first_in_row, "Repair now")) model.repair();
        break;
    case MessageAction::show_backups:
        if (button_in_row(first_in_row, "Show backups")) {
            tab = Tab::saves;
            // Drops the cached list, which makes draw_saves_page read the backups again.
            backups.reset();
        }
        break;
    case MessageAction::none:
    case MessageAction::choose_folder: break;
    }
}

void Pages::draw_repair_sources(bool& first_in_row) {
    search_discs();
    for (const std::filesystem::path& disc : discs) {
        if (button_in_row(first_in_row, "Use " + platform::to_utf8(disc))) model.repair(disc);
    }
    if (button_in_row(first_in_row, "Choose disc or folder..."))
        open_chooser(ChoiceKind::repair_source, Choose::folder);
    if (button_in_row(first_in_row, "Choose ISO image..."))
        open_chooser(ChoiceKind::repair_source, Choose::iso_image);
    // This only clears the flag; search_discs sees it on a later draw.
    if (button_in_row(first_in_row, "Look for the disc again")) disc_search_started = false;

    const auto id = with_id("repair source");
    if (const auto source = entered_path("##path", repair_source_text, width_up_to(420)))
        model.repair(source);
}

} // namespace zvr::launcher::ui
