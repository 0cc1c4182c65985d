#pragma once

#include <imgui.h>

#include <cstdint>
#include <string>
#include <string_view>

// Texts and spacing. Like all widgets: main thread only, inside a Dear ImGui frame. A text that is too wide
// for the window wraps.
namespace zvr::launcher::ui {

/// Of a path field or a progress bar, in pixels at scale 1.
inline constexpr float widest_field = 720;

void title(std::string_view words);
void heading(std::string_view words);

/// Body text in the current font; without a colour, in the palette's text colour.
void text(std::string_view words, ImU32 color = 0);

/// What stands above a field or a choice, with a muted note below it unless that is empty.
void label(std::string_view words, std::string_view note = {});

/// One row of a table of two columns.
void fact(std::string_view name, std::string_view value, ImU32 color = 0);

void separator();

/// An empty space; `height` is in pixels at scale 1.
void gap(float height);

/// Puts the next item beside the last one, or below it when `width` no longer fits there.
void same_line_or_wrap(float width);

/// The width that is left on this line, but at most `limit` pixels at scale 1.
float width_up_to(float limit);

/// Such as "5.0 MB", "100 MB" or "10 GB".
std::string format_size(std::uint64_t bytes);

/// Such as "1280 x 960".
std::string size_label(int width, int height);

} // namespace zvr::launcher::ui
