#pragma once

#include <imgui.h>

// What every widget and page reads: the scale, the colours and the fonts. Main thread only.
namespace zvr::launcher::ui {

struct Theme {
    /// The player's text size times the display's scale.
    float scale = 1.0f;
    bool high_contrast = false;
    bool reduce_motion = false;

    bool operator==(const Theme&) const = default;
};

struct Palette {
    ImU32 bg;
    ImU32 panel;
    ImU32 card;
    ImU32 hover;
    ImU32 border;
    ImU32 text;
    ImU32 muted;
    ImU32 accent;
    ImU32 on_accent;
    ImU32 ok;
    ImU32 warn;
    ImU32 error;
};

enum class Face { medium, semibold, condensed, display };

/// In pixels at scale 1.
inline constexpr float body_text_size = 17;

constexpr ImU32 rgb(ImU32 red, ImU32 green, ImU32 blue) {
    return IM_COL32(red, green, blue, 255);
}

constexpr ImU32 with_alpha(ImU32 color, ImU32 alpha) {
    return (color & ~IM_COL32_A_MASK) | alpha << IM_COL32_A_SHIFT;
}

/// `from` moved towards `to` by `amount` (0 to 1), alpha included.
ImU32 mix(ImU32 from, ImU32 to, float amount);

const Theme& theme();
const Palette& palette();

/// Makes `wanted` the current theme. Dear ImGui's style is rebuilt only when the theme changed.
void apply_theme(const Theme& wanted);

/// A length given in pixels at scale 1, as it is on screen.
inline float scaled(float length) {
    return length * theme().scale;
}

inline ImVec2 scaled(float x, float y) {
    return {scaled(x), scaled(y)};
}

/// The seconds that everything that moves goes by; always 0 with reduced motion.
float animation_time();

/// Call once for each new Dear ImGui context, before its first `apply_theme`.
void load_fonts();

/// `size` is in pixels at scale 1.
void push_font(Face face, float size);
void pop_font();

} // namespace zvr::launcher::ui
