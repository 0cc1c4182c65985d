#pragma once

#include <imgui.h>

#include <span>

// The focus of the keyboard and the gamepad. Dear ImGui's own highlight is invisible in this theme, so these
// rings are the only sign of it.
namespace zvr::launcher::ui {

/// Rings the rectangle if the item drawn last has the focus and the player navigates without the mouse.
void focus_ring(ImVec2 min, ImVec2 max, float rounding);

/// The same for a shape of its own, through `corners`.
void focus_outline(std::span<const ImVec2> corners);

/// Whether the player pressed the item drawn last while its focus had no ring yet. Dear ImGui ignores such a
/// key, so Enter would not start the game on a launcher that has just opened.
bool pressed_before_ring();

/// Gives the focus to the item drawn last, and shows it.
void focus_item();

/// Call once in each frame, before any item. A click on the item that the focus moves to in this frame, such
/// as the button that a page gives the focus when it opens, is then the mouse's: Dear ImGui would take it for
/// a key, and drop it at once because no key holds it.
void keep_clicks_for_the_mouse();

/// The item that has the focus; 0 when none has.
ImGuiID nav_focus_id();

/// Whether the item that has the focus has been drawn in this frame.
bool nav_flag();

} // namespace zvr::launcher::ui
