/*
 * Shows and steers the focus through Dear ImGui's internal navigation state. The rings,
 * pressed_before_ring and focus_item all refer to the item drawn last, so they must directly
 * follow it, in the same window. The remaining functions deal with the frame as a whole.
 */
#include "launcher/ui/focus.h"

#include "launcher/ui/scopes.h"

#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <functional>

namespace zvr::launcher::ui {
namespace {

bool shows_focus() {
    return ImGui::IsItemFocused() && ImGui::GetCurrentContext()->NavCursorVisible;
}

// A ring lies outside its item, where a child window that hugs its content would cut it off.
Scope clipped_to_scrolling_area() {
    const ImGuiWindow* area = ImGui::GetCurrentWindowRead();
    // Climbs past children that grow with their content to the first window that does not. The
    // clip rectangle pushed below replaces the current one instead of narrowing it, which lets the
    // ring reach beyond the child.
    while ((area->ChildFlags & ImGuiChildFlags_AutoResizeY) != 0)
        area = area->ParentWindow;
    ImGui::GetWindowDrawList()->PushClipRect(area->InnerClipRect.Min, area->InnerClipRect.Max);
    return Scope([] { ImGui::GetWindowDrawList()->PopClipRect(); });
}

} // namespace

void focus_ring(ImVec2 min, ImVec2 max, float rounding) {
    if (!shows_focus()) return;
    const auto clip = clipped_to_scrolling_area();
    const ImVec2 margin = scaled(3, 3);
    // The rounding grows with the margin to keep the ring parallel to the item's corners: 6
    // becomes 9 at scale 1.
    ImGui::GetWindowDrawList()->AddRect(min - margin, max + margin, palette().text, rounding + margin.x,
                                        ImDrawFlags_None, std::max(scaled(2), 2.0f));
}

void focus_outline(std::span<const ImVec2> corners) {
    if (!shows_focus()) return;
    ImGui::GetWindowDrawList()->AddPolyline(corners.data(), static_cast<int>(corners.size()), IM_COL32_WHITE,
                                            ImDrawFlags_Closed, std::max(scaled(3), 2.0f));
}

bool pressed_before_ring() {
    const auto pressed = [](ImGuiKey key) { return ImGui::IsKeyPressed(key, /*repeat=*/false); };
    // Once the ring shows, Dear ImGui handles the key itself, and answering here too would count
    // one press twice.
    return ImGui::IsItemFocused() && !shows_focus() &&
           std::ranges::any_of(
               std::array{ImGuiKey_Enter, ImGuiKey_KeypadEnter, ImGuiKey_Space, ImGuiKey_GamepadFaceDown},
               pressed);
}

void focus_item() {
    ImGui::SetFocusID(ImGui::GetItemID(), ImGui::GetCurrentWindow());
    // Without this the item would have the focus but no ring.
    ImGui::SetNavCursorVisible(/*visible=*/true);
}

void keep_clicks_for_the_mouse() {
    ImGuiContext& context = *ImGui::GetCurrentContext();
    // Any mouse button counts. The focus itself stays where it has moved.
    if (std::ranges::any_of(context.IO.MouseClicked, std::identity{})) context.NavJustMovedToId = 0;
}

ImGuiID nav_focus_id() {
    return ImGui::GetCurrentContext()->NavId;
}

bool nav_flag() {
    // Ask after the items have been drawn; before that it is false even for an item that is about
    // to come.
    return ImGui::GetCurrentContext()->NavIdIsAlive;
}

} // namespace zvr::launcher::ui
