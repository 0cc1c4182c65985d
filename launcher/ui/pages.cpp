/*
 * Builds each frame of the launcher's window and decides which page it shows. draw opens the root
 * window, settles the keyboard navigation, then draws the rail or the setup panel and after it the
 * content. The page follows from the Model, with a running game before work in progress, and that
 * before the tabs, setup or recovery. The navigation members carry what one frame has learned into
 * the next.
 */
#include "launcher/ui/pages.h"

#include "launcher/ui/decorations.h"
#include "launcher/ui/focus.h"
#include "launcher/ui/layout.h"
#include "launcher/ui/scopes.h"

#include <algorithm>
#include <utility>

namespace zvr::launcher::ui {
namespace {

// In pixels at scale 1.
constexpr float wide_layout_from = 860;

struct WorkPage {
    const char* id;
    const char* title;
};

// Must not be called with Work::none, for which the end of the function is undefined behaviour;
// the callers test for it first.
WorkPage page_of(Work work) {
    switch (work) {
    case Work::install: return {"installing", "INSTALLING"};
    case Work::check: return {"verifying", "CHECKING"};
    case Work::repair: return {"repairing", "REPAIRING"};
    case Work::update: return {"updating", "UPDATING"};
    case Work::none: break;
    }
    std::unreachable();
}

// The play tab goes by two names, depending on whether the installation is ready.
const char* id_of(Tab tab, InstallationState state) {
    switch (tab) {
    case Tab::play: return state == InstallationState::ready ? "play" : "play-damaged";
    case Tab::picture: return "picture";
    case Tab::versions: return "versions";
    case Tab::saves: return "saves";
    case Tab::repair: return "repair";
    case Tab::settings: return "settings";
    }
    std::unreachable();
}

Scope in_root_window(ImVec2 size) {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(size);
    ImGui::Begin("launcher", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    // The window stays open until the caller lets go of this, so it has to be kept while anything
    // is drawn inside.
    return Scope(ImGui::End);
}

void draw_setup_panel(ImVec2 size) {
    // At scale 1, a window 1000 pixels wide gets a panel of 360, and one of 1280 reaches the limit
    // of 400.
    const float width = std::min(scaled(400), 0.36f * size.x);
    draw_track({0, 0}, {width, size.y}, Animate::yes);
    // Covers the top of the track to give the logo a plain ground.
    ImGui::GetWindowDrawList()->AddRectFilled({0, 0}, {width, scaled(124)}, palette().bg);
    draw_logo(scaled(28, 20), scaled(84));
    // Places the content that follows to the right of the panel.
    ImGui::SetCursorPos({width, 0});
}

bool any_pressed(std::initializer_list<ImGuiKey> keys) {
    // Held keys count again as they repeat.
    return std::ranges::any_of(keys, [](ImGuiKey key) { return ImGui::IsKeyPressed(key); });
}

} // namespace

Pages::Pages(Model& shown_model, SDL_Window* launcher_window, DiscFinder disc_finder)
    : model(shown_model), window(launcher_window), find_discs(std::move(disc_finder)) {}

void Pages::draw(ImVec2 size) {
    const auto root = in_root_window(size);
    const Layout layout = size.x < scaled(wide_layout_from) ? Layout::narrow : Layout::wide;
    keep_clicks_for_the_mouse();
    // Has to run before the rail and the content, which are to act on its requests in this same
    // frame.
    handle_navigation();

    // Drawing the rail can change the tab. The new page then starts at its top.
    const Tab tab_before = tab;
    if (shows_rail())
        draw_rail(size, layout);
    else if (layout == Layout::wide)
        draw_setup_panel(size);
    // All pages share one child window, and with it the place it is scrolled to.
    if (tab != tab_before) ImGui::SetNextWindowScroll({0, 0});
    {
        const auto content = in_child("content", {0, 0}, ImGuiChildFlags_None, content_padding(layout));
        // Gives the focus to the next item, which is the first one of the content.
        if (focus_content && layout == Layout::wide) ImGui::SetKeyboardFocusHere();
        draw_content();
    }
    // Known only now that everything has been drawn. An item that has vanished with its page
    // cannot lead the focus anywhere, so Right may enter the content in the next frame.
    content_focusable = !nav_flag();
}

void Pages::refresh_monitors() {
    monitors = list_monitors();
}

// Tests in the same order as draw_content, so that the name fits the page on the screen; a new
// page needs its place in both.
std::string Pages::page_id() const {
    // The session is looked into only while a game is running.
    if (model.game_running()) return model.session->phase == SessionPhase::starting ? "starting" : "racing";
    if (model.work != Work::none) return page_of(model.work).id;
    if (shows_rail()) return id_of(tab, model.state);
    if (!model.setup_mode() && model.state == InstallationState::missing) return "missing-location";
    if (!model.setup_mode() && model.state == InstallationState::partial) return "partial";
    if (model.setup.setup_finished) return "installed";
    // Gives "setup-1" for the disc and "setup-2" for the destination.
    return "setup-" + std::to_string(std::to_underlying(setup_step));
}

bool Pages::shows_rail() const {
    using enum InstallationState;
    return !model.setup_mode() && model.state != none && model.state != missing && model.state != partial;
}

ImVec2 Pages::content_padding(Layout layout) const {
    // The rail's condition alone is not enough: it also holds while work or a game has put another
    // page in place of the play page.
    const bool edge_to_edge =
        shows_rail() && tab == Tab::play && model.work == Work::none && !model.game_running();
    if (edge_to_edge) return {0, 0};
    return scaled(layout == Layout::wide ? 40 : 20, 28);
}

void Pages::draw_content() {
    if (model.game_running())
        draw_starting_page();
    else if (model.work != Work::none)
        draw_progress_page(page_of(model.work).title);
    else if (shows_rail())
        draw_selected_tab();
    else if (model.setup_mode() || model.state == InstallationState::none)
        draw_setup_pages();
    else
        draw_recovery_pages();
    if (tab != Tab::play) gap(24);
}

void Pages::draw_selected_tab() {
    switch (tab) {
    case Tab::play: return draw_play_page();
    case Tab::picture: return draw_picture_page();
    case Tab::versions: return draw_versions_page();
    case Tab::saves: return draw_saves_page();
    case Tab::repair: return draw_repair_page();
    case Tab::settings: return draw_settings_page();
    }
}

// Dear ImGui moves the focus only to an item that lies in the direction of the key. When it has found none,
// which shows one frame later, Left and Right still cross between the rail and the content.
void Pages::handle_navigation() {
    const ImGuiID id = nav_focus_id();
    // A text field in use or an open popup needs the arrow keys for itself.
    const bool keys_are_taken = ImGui::IsAnyItemActive() || ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopup);
    // Compares with the last frame. If Right was pressed on a rail item and the same item still
    // has the focus now, Dear ImGui found nothing in that direction and focus_content is set; had
    // the focus moved, the two ids would differ.
    const bool focus_stayed = !keys_are_taken && id != 0 && id == nav_last_id;
    focus_rail = focus_stayed && nav_direction == Direction::left && !rail_focused;
    focus_content = focus_stayed && nav_direction == Direction::right && (rail_focused || content_focusable);

    const bool left = any_pressed({ImGuiKey_LeftArrow, ImGuiKey_GamepadDpadLeft, ImGuiKey_GamepadLStickLeft});
    const bool right =
        any_pressed({ImGuiKey_RightArrow, ImGuiKey_GamepadDpadRight, ImGuiKey_GamepadLStickRight});
    // Overwritten only after the requests above have used the last frame's value. Left and right
    // pressed together cancel out.
    nav_direction = Direction::none;
    if (!keys_are_taken && left != right) nav_direction = left ? Direction::left : Direction::right;
    nav_last_id = id;
    // Holds for one frame only and must be set again while this one is drawn.
    rail_focused = false;
}

} // namespace zvr::launcher::ui
