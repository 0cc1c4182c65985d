#pragma once

#include "launcher/ui/theme.h"

#include <imgui.h>

#include <string>

// Owners for what Dear ImGui wants pushed and popped in pairs.
namespace zvr::launcher::ui {

class [[nodiscard]] Scope {
public:
    explicit Scope(void (*on_exit)()) : end(on_exit) {}
    ~Scope() { end(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    void (*end)();
};

inline Scope with_font(Face face, float size) {
    push_font(face, size);
    return Scope(pop_font);
}

inline Scope with_id(const std::string& id) {
    ImGui::PushID(id.c_str());
    return Scope(ImGui::PopID);
}

inline Scope with_color(ImGuiCol use, ImU32 color) {
    ImGui::PushStyleColor(use, color);
    return Scope([] { ImGui::PopStyleColor(); });
}

template <class Value> Scope with_style(ImGuiStyleVar variable, Value value) {
    ImGui::PushStyleVar(variable, value);
    return Scope([] { ImGui::PopStyleVar(); });
}

/// Text wraps after `width`, counted from the cursor.
inline Scope with_wrapping(float width) {
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
    return Scope(ImGui::PopTextWrapPos);
}

/// Narrows where the current window draws.
inline Scope clipped_to(ImVec2 min, ImVec2 max) {
    ImGui::GetWindowDrawList()->PushClipRect(min, max, /*intersect_with_current_clip_rect=*/true);
    return Scope([] { ImGui::GetWindowDrawList()->PopClipRect(); });
}

inline Scope disabled_if(bool disabled) {
    ImGui::BeginDisabled(disabled);
    return Scope(ImGui::EndDisabled);
}

/// For a child window as high as its content. It is laid out even while scrolled out of sight, so that
/// the page keeps its length and the trace stays true.
inline constexpr ImGuiChildFlags fit_height = ImGuiChildFlags_AutoResizeY | ImGuiChildFlags_AlwaysAutoResize;

/// A child window. The keyboard and the gamepad pass its edges as if it were not there.
inline Scope in_child(const char* name, ImVec2 size, ImGuiChildFlags flags, ImVec2 padding = {},
                      ImGuiWindowFlags window_flags = ImGuiWindowFlags_None) {
    const auto style = with_style(ImGuiStyleVar_WindowPadding, padding);
    ImGui::BeginChild(name, size,
                      flags | ImGuiChildFlags_AlwaysUseWindowPadding | ImGuiChildFlags_NavFlattened,
                      window_flags);
    return Scope(ImGui::EndChild);
}

} // namespace zvr::launcher::ui
