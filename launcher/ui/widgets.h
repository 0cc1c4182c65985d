#pragma once

#include <imgui.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What the player can press, switch and type into. No widget keeps state of its own; each takes part in
// keyboard and gamepad navigation, adds itself to the trace, and wraps a label that is wider than the window.
// A label is also the widget's id.
namespace zvr::launcher::ui {

enum class ButtonKind { normal, primary, quiet, danger };

/// True when it is enabled and was clicked. The label is shown up to a "##". A `width` of 0 fits the label.
bool button(const std::string& label, ButtonKind kind = ButtonKind::normal, bool enabled = true,
            float width = 0);

/// The width that `button` takes by itself.
float button_width(const std::string& label);

/// A button beside the last item, or below it when there is no room.
bool button_beside(const std::string& label, ButtonKind kind = ButtonKind::normal);

/// For a row whose buttons vary: set `first_in_row` before the first of them.
bool button_in_row(bool& first_in_row, const std::string& label);

/// The large slanted button. `second_line` may be empty.
bool play_button(const std::string& label, std::string_view second_line, bool enabled, ImVec2 size);

bool rail_item(const std::string& label, bool selected, bool badge, ImVec2 size);

/// The width that a `rail_item` needs in a row.
float rail_item_width(const std::string& label);

/// True when it was clicked; `value` has then been flipped.
bool toggle(const std::string& label, bool& value, std::string_view note = {});

/// True when another segment was clicked; `selected` then names it. An index past the end selects none.
bool choice(const std::string& id, const std::vector<std::string>& labels, std::size_t& selected);

/// A `choice` with one label for each value of an enumeration that counts from 0.
template <class Enum>
bool enum_choice(const std::string& id, const std::vector<std::string>& labels, Enum& value) {
    auto selected = static_cast<std::size_t>(value);
    const bool changed = choice(id, labels, selected);
    value = static_cast<Enum>(selected);
    return changed;
}

/// True when Enter was pressed, or the field was left after an edit.
bool path_field(const std::string& label, std::string& value, float width);

} // namespace zvr::launcher::ui
