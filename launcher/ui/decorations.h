#pragma once

#include <imgui.h>

// The launcher's pictures, drawn without image files into the current window. Positions are on the screen.
namespace zvr::launcher::ui {

enum class Animate : bool { no, yes };

/// The two-line word mark, from its top left corner.
void draw_logo(ImVec2 position, float height);

/// A race track with four cars that fills the rectangle. Without animation they wait at the start line.
void draw_track(ImVec2 min, ImVec2 max, Animate animate);

/// All in the monitor's pixels.
struct MonitorSketch {
    ImVec2 monitor;
    /// The game's window, centred on the monitor.
    ImVec2 window;
    /// From the window's top left corner.
    ImVec2 picture_position;
    ImVec2 picture_size;
};

/// Draws the sketch at the cursor, as large as fits into `box`, and reserves its place in the layout.
void draw_monitor_sketch(ImVec2 box, const MonitorSketch& sketch);

} // namespace zvr::launcher::ui
