#pragma once

#include <imgui.h>

#include <filesystem>
#include <string_view>

// The window as text, for a reader outside the launcher. The file holds one frame, with tabs between fields:
//
//     page    <page id>    <pixel density>
//     <kind>  on|off       <left> <top> <right> <bottom>    <text>
//     hidden  <name of a window>
//
// A "hidden" line names a window whose controls this frame left out. A frame without one is whole: only
// such a frame tells what a page lacks. Main thread only.
namespace zvr::launcher::ui {

/// An empty path keeps tracing off.
void set_trace_path(const std::filesystem::path& path);

/// Left out while its window is hidden in this frame, which Dear ImGui does to a new child window until it
/// knows its size: the next frame looks for the window under the pointer only among those it showed, so a
/// click there would miss. A traced control can still miss a click when the frame that takes it moves the
/// control away, or when a key in that frame moved the keyboard focus.
void trace_widget(std::string_view kind, std::string_view text, ImVec2 min, ImVec2 max, bool enabled = true);

enum class PointerTracing { off, on };

/// With it on, `trace_pointer` adds the line
///
///     pointer <x> <y>  <window under it>  <text of the control it hovers>  <of the one held or edited>
///
/// so that a reader can tell that the window has seen the pointer come to rest on a control, and has taken
/// a click on a field before it is typed into. Off at first: without it, moving the pointer leaves the file
/// alone.
void set_pointer_tracing(PointerTracing tracing);

/// Call after all widgets of a frame, and before `write_trace_frame`.
void trace_pointer();

/// Ends a frame, and replaces the file as a whole if the frame differs from the last. Failures are ignored.
void write_trace_frame(std::string_view page_id, float pixel_density);

} // namespace zvr::launcher::ui
