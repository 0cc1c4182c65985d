/*
 * Draws the navigation and switches between pages. A wide window gets a column with logo and
 * footer, a narrow one a row of tabs above the page, which wraps or scrolls depending on the
 * height it would take. The three forms share one loop over the same items, and clicks there go
 * through select_tab, which clears what belonged to the page being left. tab_in_view remembers
 * which tab the scrolling row last brought into sight.
 */
#include "launcher/ui/decorations.h"
#include "launcher/ui/focus.h"
#include "launcher/ui/layout.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/scopes.h"
#include "launcher/ui/widgets.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zvr::launcher::ui {
namespace {

// The order here is the order on screen, and the first entry is the one that starts the row.
constexpr std::array<std::pair<Tab, const char*>, 6> rail_items{{
    {Tab::play, "PLAY"},
    {Tab::picture, "PICTURE"},
    {Tab::versions, "VERSIONS"},
    {Tab::saves, "SAVES"},
    {Tab::repair, "REPAIR"},
    {Tab::settings, "SETTINGS"},
}};

constexpr float rail_width = 212;
constexpr float item_height = 42;
constexpr float item_spacing = 4;
constexpr ImVec2 rail_padding{16, 16};
constexpr ImVec2 tab_row_padding{12, 16};

// Predicts the wrapped row before anything is drawn, so its widths and spacing must match those in
// draw_rail_items. At scale 1 two lines take 2 * 46 - 4 + 32 = 120: the spacing after the last
// line is taken off and the padding added above and below.
float wrapped_tab_row_height(float window_width) {
    const float room = window_width - scaled(2 * tab_row_padding.x);
    float lines = 1;
    float used = 0;
    for (const auto& [tab, name] : rail_items) {
        const float width = rail_item_width(name);
        if (used + width > room) {
            ++lines;
            used = 0;
        }
        used += width + scaled(item_spacing);
    }
    return scaled(lines * (item_height + item_spacing) - item_spacing + 2 * tab_row_padding.y);
}

Scope in_rail_window(ImVec2 size, ImGuiChildFlags flags, ImVec2 padding, ImGuiWindowFlags window_flags = 0) {
    // Both style guards end on return. That is early enough, since Dear ImGui draws a child's
    // background and corners when the child begins.
    const auto background = with_color(ImGuiCol_ChildBg, palette().panel);
    const auto corners = with_style(ImGuiStyleVar_ChildRounding, 0.0f);
    return in_child("rail", size, flags, padding * theme().scale, window_flags);
}

/// At its place above the window's lower edge, or further down where the items reach that far.
void draw_footer_line(const std::string& words, ImU32 color, float y) {
    // At scale 1 and a height of 400 the version line belongs at 364; if the items end at 390, it
    // starts at 390 instead of covering them.
    ImGui::SetCursorPos({scaled(24), std::max(y, ImGui::GetCursorPosY())});
    const auto ink = with_color(ImGuiCol_Text, color);
    ImGui::TextUnformatted(words.c_str());
}

void draw_footer(float window_height) {
    const auto font = with_font(Face::medium, 14);
    // Without spacing, the cursor after the first line adds no extra distance that could push the
    // second one down.
    const auto spacing = with_style(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    if (builtin_update_settings().test_build)
        draw_footer_line("TEST BUILD", palette().warn, window_height - scaled(60));
    draw_footer_line("Launcher " + std::string(launcher_version()), palette().muted,
                     window_height - scaled(36));
}

} // namespace

void Pages::draw_rail(ImVec2 size, Layout layout) {
    if (layout == Layout::narrow) {
        // With large text in a small window the wrapped row would leave no room for the page.
        const bool wraps = wrapped_tab_row_height(size.x) <= size.y / 2;
        const auto row =
            in_rail_window({size.x, 0}, fit_height, tab_row_padding,
                           wraps ? ImGuiWindowFlags_None : ImGuiWindowFlags_AlwaysHorizontalScrollbar);
        // Forgetting the tab makes the scrolling row bring it into sight again when that layout
        // returns. The column below does the same.
        if (wraps) tab_in_view.reset();
        draw_rail_items(wraps ? RailLayout::wrapped_row : RailLayout::scrolling_row);
        return;
    }
    tab_in_view.reset();
    {
        const auto rail = in_rail_window({scaled(rail_width), size.y}, ImGuiChildFlags_None, rail_padding);
        draw_logo(ImGui::GetCursorScreenPos() + scaled(8, 4), scaled(72));
        gap(96);
        draw_rail_items(RailLayout::column);
        draw_footer(size.y);
    }
    // Puts the page directly to the right of the rail, without a gap.
    ImGui::SameLine(0, 0);
}

void Pages::draw_rail_items(RailLayout layout) {
    // Pages cannot be changed during work or while the game runs.
    const auto availability = disabled_if(model.work != Work::none || model.game_running());
    const auto spacing = with_style(ImGuiStyleVar_ItemSpacing, scaled(item_spacing, item_spacing));
    const bool wide = layout == RailLayout::column;
    for (const auto& [item, name] : rail_items) {
        const float width = wide ? ImGui::GetContentRegionAvail().x : rail_item_width(name);
        const bool follows = item != rail_items.front().first;
        if (follows && layout == RailLayout::wrapped_row) same_line_or_wrap(width);
        if (follows && layout == RailLayout::scrolling_row) ImGui::SameLine();

        const bool badge = item == Tab::versions && offers_update();
        // tab may change here, so the checks below already see the new choice for this item.
        if (rail_item(name, item == tab, badge, {width, scaled(item_height)})) select_tab(item);
        // A row that scrolls keeps the selected tab in sight, however it was selected.
        if (layout == RailLayout::scrolling_row && item == tab && std::exchange(tab_in_view, tab) != tab)
            ImGui::SetScrollHereX();
        if (wide && focus_rail && item == tab) focus_item();
        // Only ever set here, not cleared, because one focused item is enough for the whole rail.
        if (ImGui::IsItemFocused()) rail_focused = true;
    }
}

void Pages::select_tab(Tab chosen) {
    tab = chosen;
    focus_play = false;
    armed_confirmation.clear();
    page_note.clear();
    // Emptying these two caches makes the saves and settings pages look at the disk or system
    // afresh.
    backups.reset();
    menu_entry_present.reset();
    refresh_monitors();
}

bool Pages::offers_update() const {
    return model.update_state == UpdateState::available && !model.update_dismissed;
}

} // namespace zvr::launcher::ui
