/*
 * Draws the start page: a track across the top, the play button straddling its lower edge, and
 * beneath them notices, status and the update offer. The button and the part below are placed by
 * hand from the height of the track, so a change to one measure moves everything under it. Below
 * that, a child window lays its contents out in the normal flow, and the model's state decides
 * which of them appear.
 */
#include "launcher/ui/decorations.h"
#include "launcher/ui/layout.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/scopes.h"
#include "launcher/ui/widgets.h"

#include <algorithm>
#include <utility>

namespace zvr::launcher::ui {
namespace {

// Unscaled; the width is an upper limit, and narrow pages get a smaller button.
constexpr ImVec2 play_button_size{340, 104};
/// How much of the button's height lies on the track.
constexpr float play_button_overlap = 0.62f;

// The full margins would squeeze the button until its label stood outside it.
float side_margin(float page_width) {
    // At scale 1 a page 330 wide keeps 298 for the button, where margins of 40 would leave 250.
    return scaled(page_width < scaled(340) ? 16 : 40);
}

// In a low window the track gives way, so that the whole button is in sight.
float track_band_height(float page_height) {
    // At scale 1 a page 700 high gets a band of 392. One 250 high would get the minimum of 230,
    // but the button hangs 39.52 below the band and 8 stay free, so the band shrinks to 202.48.
    // The last line keeps the band at least as tall as the part of the button that lies on it.
    const float usual = std::clamp(0.56f * page_height, scaled(230), scaled(460));
    const float overhang = scaled((1 - play_button_overlap) * play_button_size.y);
    const float at_most = page_height - overhang - scaled(8);
    return std::max(std::min(usual, at_most), scaled(play_button_overlap * play_button_size.y));
}

void draw_repair_hint(Model& model) {
    // Every state other than originals_damaged gets the text about program files, so the caller
    // must leave out the ready state.
    text(model.state == InstallationState::originals_damaged
             ? "The game's copy of your Brimholt files is missing or incomplete. Repair will ask for the "
               "disc or a folder with both files."
             : "Some program files are missing or changed. Repair restores them and leaves your drivers and "
               "saves alone.",
         palette().warn);
    if (button("Repair now", ButtonKind::primary)) model.repair();
    gap(6);
}

void draw_update_offer(Model& model) {
    const UpdatePlan& plan = model.plan;
    // Either part of the plan may be absent and then counts as 0.
    const std::uint64_t size = (plan.launcher ? plan.launcher->size : 0) + (plan.game ? plan.game->size : 0);
    if (button("Update now (" + format_size(size) + ")")) model.update_now();
    // Hides the offer through offers_update, which also takes the badge off the Versions tab.
    if (button_beside("Later", ButtonKind::quiet)) model.update_dismissed = true;
}

std::string window_summary(const app::DisplaySettings& settings) {
    if (settings.mode == app::DisplayMode::borderless) return "Whole monitor";
    // The same test as in game_window_size: a side below 1 means the standard size.
    if (settings.width < 1 || settings.height < 1) return "Window, standard size";
    return "Window, " + size_label(settings.width, settings.height);
}

std::string picture_summary(const app::DisplaySettings& settings) {
    return window_summary(settings) + (settings.monitor.empty() ? "" : " on " + settings.monitor);
}

std::string update_summary(const Model& model) {
    switch (model.update_state) {
    case UpdateState::no_service: return "This build has no update service";
    case UpdateState::not_checked: return "Not checked yet";
    case UpdateState::checking: return "Checking...";
    case UpdateState::up_to_date: return "Up to date";
    case UpdateState::available:
        // The game's version comes first when both parts have an update. If the plan holds
        // neither, the model's own text is used, as in the cases without a fixed sentence.
        if (model.plan.game) return "Version " + model.plan.game->version + " is available";
        if (model.plan.launcher) return "Launcher " + model.plan.launcher->version + " is available";
        break;
    case UpdateState::note_only:
    case UpdateState::expired:
    case UpdateState::check_failed: break;
    }
    return model.update_text;
}

} // namespace

void Pages::draw_play_page() {
    const ImVec2 room = ImGui::GetContentRegionAvail();
    const ImVec2 corner = ImGui::GetCursorScreenPos();
    const float band_height = track_band_height(room.y);
    // Drawn before the button so that the button lies on top. This takes screen coordinates, while
    // SetCursorPos below counts from the window's corner.
    draw_track(corner, corner + ImVec2(room.x, band_height), Animate::yes);

    const float margin = side_margin(room.x);
    const float width = room.x - 2 * margin;
    const float button_top = band_height - scaled(play_button_overlap * play_button_size.y);
    ImGui::SetCursorPos({margin, button_top});
    draw_play_button(std::min(width, scaled(play_button_size.x)));

    ImGui::SetCursorPos({margin, button_top + scaled(play_button_size.y + 22)});
    const auto below = in_child("below", {width, 0}, fit_height);
    // A message brings its own action buttons, so the hint stays away while one is shown.
    if (model.state != InstallationState::ready && !model.message) draw_repair_hint(model);
    if (!model.picture_notice.empty()) text(model.picture_notice, palette().warn);
    draw_notice();
    if (model.installation) draw_status_card();
    if (offers_update()) draw_update_offer(model);
    gap(20);
}

void Pages::draw_play_button(float width) {
    const bool ready = model.state == InstallationState::ready;
    // Reads the installation only when ready, so that state must come with an installation.
    const std::string second_line =
        ready ? "Version " + model.installation->record.game.active : "Repair it first";
    // Dear ImGui gives the focus to the next item, so this must stand directly before the button.
    // The request is used up once, and because ready is tested first it waits until the button is
    // enabled.
    if (ready && std::exchange(focus_play, false)) ImGui::SetKeyboardFocusHere();
    if (play_button("PLAY", second_line, ready, {width, scaled(play_button_size.y)})) model.play();
}

// Needs an installation; draw_play_page checks for one before the call.
void Pages::draw_status_card() {
    fact("Version", model.installation->record.game.active);
    fact("Picture", picture_summary(model.display_settings));
    if (model.state == InstallationState::originals_damaged)
        fact("Game data", "Needs repair", palette().error);
    else
        fact("Game data", "Your copy is in place");
    fact("Updates", update_summary(model), offers_update() ? palette().accent : palette().text);
}

} // namespace zvr::launcher::ui
