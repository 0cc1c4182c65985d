/*
 * Keeps the current theme and turns it into Dear ImGui's style and fonts. apply_theme stores the
 * wanted theme, builds a fresh style from sizes and colours and swaps it in whole; palette(),
 * theme() and animation_time() answer from the same stored theme. For a new context load_fonts
 * comes first, since it fills the font table and makes the next apply_theme rebuild the style.
 */
#include "launcher/ui/theme.h"

#include "launcher/embedded.h"

#include <array>
#include <utility>

namespace zvr::launcher::ui {
namespace {

constexpr Palette normal_palette{
    .bg = rgb(22, 24, 28),
    .panel = rgb(30, 33, 39),
    .card = rgb(37, 41, 48),
    .hover = rgb(52, 57, 66),
    .border = rgb(74, 80, 91),
    .text = rgb(244, 241, 232),
    .muted = rgb(189, 190, 192),
    .accent = rgb(255, 198, 10),
    .on_accent = rgb(22, 24, 28),
    .ok = rgb(124, 219, 142),
    .warn = rgb(255, 154, 61),
    .error = rgb(255, 122, 107),
};

constexpr Palette high_contrast_palette{
    .bg = rgb(0, 0, 0),
    .panel = rgb(0, 0, 0),
    .card = rgb(12, 12, 12),
    .hover = rgb(34, 34, 34),
    .border = rgb(255, 255, 255),
    .text = rgb(255, 255, 255),
    .muted = rgb(230, 230, 230),
    .accent = rgb(255, 225, 0),
    .on_accent = rgb(0, 0, 0),
    .ok = rgb(140, 255, 158),
    .warn = rgb(255, 184, 102),
    .error = rgb(255, 160, 148),
};

Theme current_theme;
// Needed because a first theme equal to the default current_theme would otherwise pass as already
// applied.
bool theme_applied = false;
// Indexed by Face, and null until load_fonts has run. The font atlas owns the fonts.
std::array<ImFont*, 4> fonts{};

void set_sizes(ImGuiStyle& style, float scale) {
    style.FontSizeBase = body_text_size;
    // Disabled widgets choose their own colours, which stay readable.
    style.DisabledAlpha = 1;
    style.WindowPadding = {0, 0};
    style.WindowRounding = 0;
    style.WindowBorderSize = 0;
    style.ChildRounding = 4;
    style.PopupRounding = 4;
    style.PopupBorderSize = 1;
    style.FramePadding = {12, 9};
    style.FrameRounding = 4;
    style.FrameBorderSize = 1;
    style.ItemSpacing = {12, 12};
    style.ItemInnerSpacing = {10, 6};
    style.ScrollbarSize = 13;
    style.ScrollbarRounding = 3;
    style.GrabRounding = 3;
    // Scales the sizes set so far, so it must come after them: a padding of 12 becomes 18 at scale
    // 1.5. Text gets its scale from FontScaleMain instead.
    style.ScaleAllSizes(scale);
    style.FontScaleMain = scale;
}

void set_colors(ImGuiStyle& style, const Palette& colors) {
    // Goes 12 percent of the way from hover to text. In the normal palette red rises from 52 to 52
    // + 0.12 * 192 = 75.
    const ImU32 lit = mix(colors.hover, colors.text, 0.12f);
    const std::pair<ImGuiCol, ImU32> uses[] = {
        {ImGuiCol_Text, colors.text},
        {ImGuiCol_TextDisabled, colors.muted},
        {ImGuiCol_WindowBg, colors.bg},
        {ImGuiCol_ChildBg, with_alpha(colors.bg, 0)},
        {ImGuiCol_PopupBg, colors.card},
        {ImGuiCol_Border, colors.border},
        {ImGuiCol_FrameBg, colors.card},
        {ImGuiCol_FrameBgHovered, colors.hover},
        {ImGuiCol_FrameBgActive, colors.hover},
        {ImGuiCol_ScrollbarBg, with_alpha(colors.bg, 0)},
        {ImGuiCol_ScrollbarGrab, colors.border},
        {ImGuiCol_ScrollbarGrabHovered, colors.muted},
        {ImGuiCol_ScrollbarGrabActive, colors.accent},
        {ImGuiCol_Button, colors.hover},
        {ImGuiCol_ButtonHovered, lit},
        {ImGuiCol_ButtonActive, colors.border},
        {ImGuiCol_Header, colors.hover},
        {ImGuiCol_HeaderHovered, lit},
        {ImGuiCol_HeaderActive, colors.border},
        {ImGuiCol_Separator, colors.border},
        {ImGuiCol_InputTextCursor, colors.accent},
        {ImGuiCol_TextSelectedBg, colors.accent},
        // The widgets draw their own focus ring.
        {ImGuiCol_NavCursor, with_alpha(colors.text, 0)},
    };
    for (const auto& [use, color] : uses)
        style.Colors[use] = ImGui::ColorConvertU32ToFloat4(color);
    // Must follow the loop, which would otherwise overwrite it with the opaque accent.
    style.Colors[ImGuiCol_TextSelectedBg].w *= 0.35f;
}

ImFont* add_font(ByteView file) {
    ImFontConfig config;
    // The atlas keeps using these bytes but does not free them, so they must stay in memory as
    // long as it does.
    config.FontDataOwnedByAtlas = false;
    // The atlas never writes to data it does not own.
    auto* data = const_cast<std::uint8_t*>(file.data());
    return ImGui::GetIO().Fonts->AddFontFromMemoryTTF(data, static_cast<int>(file.size()), body_text_size,
                                                      &config);
}

} // namespace

ImU32 mix(ImU32 from, ImU32 to, float amount) {
    const ImVec4 a = ImGui::ColorConvertU32ToFloat4(from);
    const ImVec4 b = ImGui::ColorConvertU32ToFloat4(to);
    return ImGui::ColorConvertFloat4ToU32(a + (b - a) * amount);
}

const Theme& theme() {
    return current_theme;
}

const Palette& palette() {
    return current_theme.high_contrast ? high_contrast_palette : normal_palette;
}

void apply_theme(const Theme& wanted) {
    if (theme_applied && wanted == current_theme) return;
    // Stored before palette() is called below, which picks the colours by current_theme.
    current_theme = wanted;
    theme_applied = true;

    // Starts from the defaults, since scaling the style in use would multiply its sizes once more.
    // Colours that set_colors does not name keep Dear ImGui's default.
    ImGuiStyle style;
    set_sizes(style, wanted.scale);
    set_colors(style, palette());
    ImGui::GetStyle() = style;
}

float animation_time() {
    return current_theme.reduce_motion ? 0.0f : static_cast<float>(ImGui::GetTime());
}

void load_fonts() {
    // In the order of Face. The first one becomes the default font.
    fonts = {add_font(embedded::barlow_medium()), add_font(embedded::barlow_semibold()),
             add_font(embedded::barlow_condensed_semibold()),
             add_font(embedded::barlow_condensed_extrabold_italic())};
    // A new context starts with the default style, so the theme has to be applied again even if it
    // has not changed.
    theme_applied = false;
}

void push_font(Face face, float size) {
    ImGui::PushFont(fonts[static_cast<std::size_t>(face)], size);
}

void pop_font() {
    ImGui::PopFont();
}

} // namespace zvr::launcher::ui
