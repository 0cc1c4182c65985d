/*
 * Draws the launcher's controls by hand over invisible Dear ImGui buttons; only the path field is
 * a stock input. A control sets its font, measures its text, takes its place with `reserve`, and
 * then picks colors from the hover and press state that came back. Drawing comes after that, then
 * the focus mark, then the trace record. `trace_widget` looks at the last submitted item, so it
 * has to run before another item is added. Values and selections belong to the caller and are
 * changed in place.
 */
#include "launcher/ui/widgets.h"

#include "launcher/ui/focus.h"
#include "launcher/ui/layout.h"
#include "launcher/ui/scopes.h"
#include "launcher/ui/trace.h"

#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace zvr::launcher::ui {
namespace {

// Dear ImGui's draw list adds nothing for a color with zero alpha, so a fill or border of this
// color is simply not drawn.
constexpr ImU32 no_color = 0;
constexpr float corner_radius = 4;
// Both sides together, since it is added to the text size once: at scale 1, a text 100 wide gives
// a button 140 wide, with 20 on each side.
constexpr ImVec2 button_padding{40, 20};
constexpr ImVec2 segment_padding{36, 18};
constexpr float rail_text_size = 21;
// One side only, unlike the paddings above; `rail_item_width` doubles it.
constexpr float rail_text_indent = 24;

/// The place a widget has taken, and what the player does to it.
struct Area {
    ImVec2 min;
    ImVec2 max;
    bool clicked = false;
    bool hovered = false;
    bool held = false;

    ImVec2 center() const { return (min + max) * 0.5f; }
};

// Submits the item that takes the clicks and the keyboard focus, so the font and the disabled
// state must be set before the call. Without the EnableNav flag, keyboard and gamepad navigation
// would pass over an invisible button.
Area reserve(const std::string& id, ImVec2 size) {
    const bool clicked = ImGui::InvisibleButton(id.c_str(), size, ImGuiButtonFlags_EnableNav);
    // Read from the item just submitted, so it also covers a disabled state that was set further
    // out than the widget. Everything below is gated by it, including the press that
    // `pressed_before_ring` reports.
    const bool enabled = (ImGui::GetItemFlags() & ImGuiItemFlags_Disabled) == 0;
    const Area area{.min = ImGui::GetItemRectMin(),
                    .max = ImGui::GetItemRectMax(),
                    .clicked = enabled && (clicked || pressed_before_ring()),
                    .hovered = enabled && ImGui::IsItemHovered(),
                    .held = enabled && ImGui::IsItemActive()};
    if (area.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    return area;
}

/// A text measured in the current font.
class Caption {
public:
    /// Wraps at `room`; 0 keeps it on one line.
    explicit Caption(std::string_view shown, float room = 0)
        : words(shown), wrap_width(room),
          extent(ImGui::CalcTextSize(words.data(), words.data() + words.size(),
                                     /*hide_text_after_double_hash=*/false, wrap_width)) {}

    /// Wrapped so that it fits on this line together with `padding`.
    static Caption fitted(std::string_view shown, float padding) {
        // Measured from the cursor, so the cursor must already stand where the widget will go.
        // With 300 available and a padding of 40, a text 250 wide stays on one line, and one 280
        // wide wraps at 260.
        const float room = ImGui::GetContentRegionAvail().x - padding;
        const Caption one_line(shown);
        // The lower bound of 1 matters when the padding alone uses up the room: a width of 0 or
        // less would turn wrapping off.
        return one_line.size().x <= room ? one_line : Caption(shown, std::max(room, 1.0f));
    }

    ImVec2 size() const { return extent; }

    // Uses the font current at this moment, which must be the one the caption was measured in, or
    // `extent` no longer fits what is drawn.
    void draw(ImVec2 position, ImU32 color) const {
        ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), ImGui::GetFontSize(), position, color,
                                            words.data(), words.data() + words.size(), wrap_width);
    }

    // Centers the text as a block; the lines of a wrapped caption still start at the same left
    // edge. Rounding down puts the text on whole coordinates.
    void draw_centered(const Area& area, ImU32 color) const {
        const ImVec2 position = area.center() - extent * 0.5f;
        draw({std::floor(position.x), std::floor(position.y)}, color);
    }

private:
    // A view, not a copy: the text must outlive the caption. `extent` is computed from the two
    // members above it, so it has to stay declared last.
    std::string_view words;
    float wrap_width;
    ImVec2 extent;
};

// "Apply##2" gives "Apply". Without "##", `find` returns npos and the whole label remains.
std::string_view visible_part(std::string_view label) {
    return label.substr(0, label.find("##"));
}

// `ink` colors the text; `fill` and `border` may be `no_color`.
struct Look {
    ImU32 fill;
    ImU32 border;
    ImU32 ink;
};

// The focus ring comes last, so that the fill does not cover it. The border never gets thinner
// than 1, even at a small scale.
void draw_box(const Area& area, const Look& look, const Caption& caption) {
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    const float rounding = scaled(corner_radius);
    draw.AddRectFilled(area.min, area.max, look.fill, rounding);
    draw.AddRect(area.min, area.max, look.border, rounding, ImDrawFlags_None, std::max(scaled(1), 1.0f));
    caption.draw_centered(area, look.ink);
    focus_ring(area.min, area.max, rounding);
}

/// Clockwise from the top left.
std::array<ImVec2, 4> parallelogram(ImVec2 min, ImVec2 max, float slant) {
    // From (0, 0) to (200, 50) with a slant of 11, the corners are (11, 0), (200, 0), (189, 50)
    // and (0, 50): the shape stays inside the box, and both ends lean the same way.
    return {{{min.x + slant, min.y}, {max.x, min.y}, {max.x - slant, max.y}, {min.x, max.y}}};
}

// Only the drawing is slanted. Clicks count in the whole rectangle, including the two cut corners.
void fill_slanted(const Area& area, float slant, ImU32 color) {
    const auto [a, b, c, d] = parallelogram(area.min, area.max, slant);
    ImGui::GetWindowDrawList()->AddQuadFilled(a, b, c, d, color);
}

Look resting_look(ButtonKind kind) {
    const Palette& colors = palette();
    // With no default label, a compiler can warn when a new kind has no case here.
    switch (kind) {
    case ButtonKind::primary: return {colors.accent, no_color, colors.on_accent};
    case ButtonKind::quiet: return {no_color, no_color, colors.text};
    case ButtonKind::danger: return {colors.hover, colors.error, colors.error};
    case ButtonKind::normal: break;
    }
    return {colors.hover, colors.border, colors.text};
}

Look enabled_look(ButtonKind kind, const Area& area) {
    const Palette& colors = palette();
    Look look = resting_look(kind);
    if (area.hovered) {
        // A quiet button has no fill of its own to mix from, so its hover color starts from the
        // background.
        const ImU32 base = kind == ButtonKind::quiet ? colors.bg : look.fill;
        look.fill = mix(base, colors.text, kind == ButtonKind::primary ? 0.35f : 0.12f);
    }
    // Applied after the hover color, so a button pressed under the pointer shows both effects.
    if (area.held) look.fill = mix(look.fill, colors.bg, 0.25f);
    return look;
}

Look disabled_look(ButtonKind kind) {
    const Palette& colors = palette();
    // Kinds other than quiet look the same when disabled. A quiet button stays unfilled but gains
    // a border.
    return {kind == ButtonKind::quiet ? no_color : colors.card, colors.border, colors.muted};
}

ImU32 play_fill(const Area& area) {
    ImU32 fill = palette().accent;
    if (area.hovered) fill = mix(fill, IM_COL32_WHITE, 0.4f);
    if (area.held) fill = mix(fill, palette().bg, 0.2f);
    return fill;
}

void draw_play_face(const Area& area, std::string_view label, std::string_view second_line, ImU32 ink) {
    const float height = area.max.y - area.min.y;
    // Everything here follows from the height. At 100, the triangle is 34 high and starts 52 from
    // the left edge, and the text starts at 103.
    const float symbol = 0.34f * height;
    const float x = area.min.x + 0.52f * height;
    const float y = area.center().y;
    ImGui::GetWindowDrawList()->AddTriangleFilled({x, y - symbol / 2}, {x + 0.9f * symbol, y},
                                                  {x, y + symbol / 2}, ink);

    const float text_x = x + 1.5f * symbol;
    // `height` already contains the scale, so it is divided out to give an unscaled size, like the
    // other sizes passed to `with_font`.
    const auto label_font = with_font(Face::display, 0.52f * height / theme().scale);
    // The share of the label's font size that lies above the middle: half centers a single line,
    // and 0.66 lifts it to make room for the second.
    const float rise = second_line.empty() ? 0.5f : 0.66f;
    Caption(label).draw({text_x, y - rise * ImGui::GetFontSize()}, ink);
    if (second_line.empty()) return;
    const auto second_font = with_font(Face::semibold, 15);
    Caption(second_line).draw({text_x, y + 0.16f * height}, ink);
}

void draw_check_box(ImVec2 corner, float side, bool checked, bool hovered) {
    const Palette& colors = palette();
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    const ImVec2 far_corner = corner + ImVec2(side, side);
    // Hovering shows only on an empty box; a checked one keeps its accent outline.
    const ImU32 unchecked_outline = hovered ? colors.text : colors.muted;
    draw.AddRectFilled(corner, far_corner, checked ? colors.accent : colors.card, scaled(3));
    draw.AddRect(corner, far_corner, checked ? colors.accent : unchecked_outline, scaled(3), ImDrawFlags_None,
                 std::max(scaled(1.5f), 1.0f));
    if (!checked) return;
    // Fractions of the side, so the mark grows with the box. For a side of 22, its middle point is
    // about (9.5, 16.1) from the corner.
    const std::array mark{corner + ImVec2(0.22f, 0.52f) * side, corner + ImVec2(0.43f, 0.73f) * side,
                          corner + ImVec2(0.80f, 0.28f) * side};
    draw.AddPolyline(mark.data(), static_cast<int>(mark.size()), colors.on_accent, ImDrawFlags_None,
                     scaled(3));
}

void place_segment_beside(std::string_view label) {
    // Must come before the measurement: only then does the available width mean what is left to
    // the right of the previous segment. If the label does not fit there on one line, `NewLine`
    // moves it down, where `Caption::fitted` may still wrap it.
    ImGui::SameLine(0, scaled(6));
    const float width = Caption(label).size().x + scaled(segment_padding.x);
    if (width > ImGui::GetContentRegionAvail().x) ImGui::NewLine();
}

Look segment_look(bool selected, const Area& area) {
    const Palette& colors = palette();
    if (selected) return {colors.accent, no_color, colors.on_accent};
    return {area.hovered ? colors.hover : colors.card, colors.border, colors.text};
}

} // namespace

bool button(const std::string& label, ButtonKind kind, bool enabled, float width) {
    const auto font = with_font(Face::semibold, body_text_size);
    const auto availability = disabled_if(!enabled);
    const ImVec2 padding = button_padding * theme().scale;
    // Only the part before "##" is measured and drawn, while `reserve` and the trace get the whole
    // label. Two buttons can thus show the same text and still have different ids.
    const Caption caption = Caption::fitted(visible_part(label), padding.x);
    const ImVec2 size = caption.size() + padding;
    const Area area = reserve(label, {width > 0 ? width : size.x, size.y});
    draw_box(area, enabled ? enabled_look(kind, area) : disabled_look(kind), caption);
    trace_widget("button", label, area.min, area.max, enabled);
    return area.clicked;
}

// Has to use the same font and padding as `button`, or `button_beside` would decide on a line
// break with the wrong width. It measures one line, even where `button` would wrap.
float button_width(const std::string& label) {
    const auto font = with_font(Face::semibold, body_text_size);
    return Caption(visible_part(label)).size().x + scaled(button_padding.x);
}

bool button_beside(const std::string& label, ButtonKind kind) {
    same_line_or_wrap(button_width(label));
    return button(label, kind);
}

bool button_in_row(bool& first_in_row, const std::string& label) {
    // Reads the flag and clears it in one step, so the first button actually shown starts the row,
    // whichever ones the caller skips.
    return std::exchange(first_in_row, false) ? button(label) : button_beside(label);
}

bool play_button(const std::string& label, std::string_view second_line, bool enabled, ImVec2 size) {
    const auto availability = disabled_if(!enabled);
    const Area area = reserve(label, size);
    const float slant = 0.22f * size.y;
    fill_slanted(area, slant, enabled ? play_fill(area) : palette().hover);
    draw_play_face(area, label, second_line, enabled ? palette().on_accent : palette().muted);
    // The same slanted shape, grown by 4 scaled units on each side, so that the outline keeps
    // clear of the face.
    focus_outline(parallelogram(area.min - scaled(4, 4), area.max + scaled(4, 4), slant));
    trace_widget("button", label, area.min, area.max, enabled);
    return area.clicked;
}

bool rail_item(const std::string& label, bool selected, bool badge, ImVec2 size) {
    const Palette& colors = palette();
    const auto font = with_font(Face::condensed, rail_text_size);
    const Area area = reserve(label, size);
    if (selected || area.hovered) fill_slanted(area, scaled(9), selected ? colors.accent : colors.hover);

    const Caption caption(label);
    const ImVec2 start{area.min.x + scaled(rail_text_indent), area.center().y};
    caption.draw({std::floor(start.x), std::floor(start.y - caption.size().y / 2)},
                 selected ? colors.on_accent : colors.text);
    if (badge) {
        // The dot turns to `on_accent` on a selected item, where the accent color would vanish
        // into the fill.
        ImGui::GetWindowDrawList()->AddCircleFilled({start.x + caption.size().x + scaled(12), start.y},
                                                    scaled(4.5f),
                                                    selected ? colors.on_accent : colors.accent);
    }
    focus_ring(area.min, area.max, scaled(2));
    trace_widget("tab", label, area.min, area.max);
    return area.clicked;
}

float rail_item_width(const std::string& label) {
    const auto font = with_font(Face::condensed, rail_text_size);
    // The indent on the right also holds the badge: its edge lies 12 + 4.5 = 16.5 past the text,
    // within the 24.
    return Caption(label).size().x + scaled(2 * rail_text_indent);
}

bool toggle(const std::string& label, bool& value, std::string_view note) {
    const auto font = with_font(Face::medium, body_text_size);
    const float box = scaled(22);
    const float indent = box + scaled(12);
    const Caption caption = Caption::fitted(label, indent);
    // The label belongs to the clickable area. At scale 1, a caption of 300 by 20 reserves 334 by
    // 30.
    const Area area =
        reserve(label, {indent + caption.size().x, std::max(caption.size().y, box) + scaled(8)});
    // Flipped before drawing, so the box and the trace show the new state in the same frame.
    if (area.clicked) value = !value;

    const float middle = area.center().y;
    draw_check_box({area.min.x, middle - box / 2}, box, value, area.hovered);
    caption.draw({area.min.x + indent, middle - caption.size().y / 2}, palette().text);
    focus_ring(area.min, area.max, scaled(3));
    trace_widget(value ? "toggle-on" : "toggle-off", label, area.min, area.max);
    if (!note.empty()) {
        // Lines the note up with the caption instead of the box.
        ImGui::Indent(indent);
        text(note, palette().muted);
        ImGui::Unindent(indent);
    }
    return area.clicked;
}

bool choice(const std::string& id, const std::vector<std::string>& labels, std::size_t& selected) {
    // Keeps equal labels in different choices apart. Within one choice the labels must differ,
    // since each is its segment's id.
    const auto group = with_id(id);
    const auto font = with_font(Face::semibold, body_text_size);
    const ImVec2 padding = segment_padding * theme().scale;
    const std::size_t selected_before = selected;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i > 0) place_segment_beside(labels[i]);
        const Caption caption = Caption::fitted(labels[i], padding.x);
        const Area area = reserve(labels[i], caption.size() + padding);
        if (area.clicked) selected = i;
        draw_box(area, segment_look(i == selected, area), caption);
        trace_widget(i == selected ? "choice-on" : "choice", labels[i], area.min, area.max);
    }
    // Clicking the segment that is already selected reports no change.
    return selected != selected_before;
}

bool path_field(const std::string& label, std::string& value, float width) {
    ImGui::SetNextItemWidth(width);
    // Position and width are read before the input is submitted, because submitting it moves the
    // cursor and uses up the width set for the next item.
    const ImVec2 min = ImGui::GetCursorScreenPos();
    // The item's own rectangle would take in the label beside the box.
    const ImVec2 max = min + ImVec2(ImGui::CalcItemWidth(), ImGui::GetFrameHeight());
    const bool entered =
        ImGui::InputTextWithHint(label.c_str(), "Type or paste a folder", &value,
                                 ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_ElideLeft);
    // With EnterReturnsTrue the input does not report each edit, so leaving the field after typing
    // needs its own check, made while the field is still the last item.
    const bool committed = entered || ImGui::IsItemDeactivatedAfterEdit();
    focus_ring(min, max, scaled(corner_radius));
    trace_widget("field", label, min, max);
    return committed;
}

} // namespace zvr::launcher::ui
