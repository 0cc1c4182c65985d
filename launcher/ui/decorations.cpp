/*
 * Paints the launcher's pictures from plain shapes into the current Dear ImGui window and keeps
 * nothing between frames. draw_track clips to its rectangle, builds a TrackScene that turns track
 * units into pixels, and paints ground, road, start line and cars in that order, because later
 * shapes cover earlier ones. draw_monitor_sketch reuses the same track, standing still, as the
 * picture inside a small monitor.
 */
#include "launcher/ui/decorations.h"

#include "launcher/ui/scopes.h"
#include "launcher/ui/track_loop.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zvr::launcher::ui {
namespace {

constexpr ImU32 paint_white = rgb(244, 241, 232);
constexpr ImU32 paint_black = rgb(20, 21, 24);
constexpr ImU32 paint_red = rgb(201, 42, 34);
constexpr ImU32 asphalt = rgb(42, 45, 51);

// Shared by the kerb's white blocks and the dashes of the middle line, so the two stay in step.
constexpr int dashes_per_lap = 46;
/// As a share of the lap.
constexpr float start_line_place = 0.045f;

/// Distances are in track units.
struct Car {
    // Along the lap from the start line; negative is behind it.
    float start_offset;
    float speed_per_second;
    // From the middle of the road, positive to the right of the direction of travel.
    float lateral_offset;
    ImU32 body;
    ImU32 trim;
};

// The starting places alternate between the left and the right of the road. The speeds differ a
// little so that the gaps change: the third car gains 0.003 units a second on the first.
constexpr std::array cars{
    Car{-0.05f, 0.200f, -0.028f, rgb(255, 198, 10), rgb(22, 24, 28)},
    Car{-0.14f, 0.196f, 0.030f, rgb(47, 123, 217), paint_white},
    Car{-0.24f, 0.203f, -0.024f, paint_white, paint_red},
    Car{-0.33f, 0.193f, 0.028f, rgb(62, 163, 90), paint_white},
};

// A quarter turn to the right as seen on the screen, where y grows downwards: (1, 0) becomes (0,
// 1). The length stays, so a scaled direction gives an equally scaled step sideways.
ImVec2 across(ImVec2 direction) {
    return {-direction.y, direction.x};
}

/// The track as it lies in one rectangle of the screen: against its right edge, and large enough to fill it.
class TrackScene {
public:
    // The larger of the two scales wins, and what sticks out is left to the caller's clipping. For
    // 1280 x 720 they are 624 and 734 pixels per unit; with 734, x = 2 lies on the right edge, x =
    // 0 about 189 pixels left of the rectangle, and y = 0.53 at half height.
    TrackScene(ImVec2 top_left, ImVec2 bottom_right)
        : min(top_left), max(bottom_right),
          pixels_per_unit(std::max((max.x - min.x) / 2.05f, 1.02f * (max.y - min.y))),
          origin(max.x - 2 * pixels_per_unit, (min.y + max.y) / 2 - 0.53f * pixels_per_unit) {}

    void draw_ground() const {
        const bool dark = theme().high_contrast;
        draw.AddRectFilled(min, max, dark ? rgb(16, 16, 16) : rgb(217, 106, 31));
        const ImVec2 rise{0.3f * (max.y - min.y), min.y - max.y};
        const ImVec2 breadth{0.11f * pixels_per_unit, 0};
        // Slanted stripes as high as the rectangle, each followed by a gap of its own breadth.
        // They lean right by 0.3 of the height, so the first foot starts a whole height left of
        // the edge to leave no bare corner at the top.
        for (ImVec2 foot{min.x + rise.y, max.y}; foot.x < max.x; foot.x += 2 * breadth.x) {
            draw.AddQuadFilled(foot + rise, foot + rise + breadth, foot + breadth, foot,
                               dark ? rgb(24, 24, 24) : rgb(203, 95, 24));
        }
    }

    void draw_road() const {
        constexpr float kerb_width = 0.17f;
        // The kerb is what the narrower asphalt leaves uncovered: (0.17 - 0.146) / 2 = 0.012 units
        // on each side. White covers the first half of each stretch of the red loop, which gives
        // the alternating blocks.
        stroke_loop(paint_red, kerb_width);
        stroke_dashes(0, 0.5f, paint_white, kerb_width);
        stroke_loop(asphalt, 0.146f);
        stroke_dashes(0.3f, 0.7f, with_alpha(paint_white, 110), 0.006f);
    }

    void draw_start_line() const {
        constexpr float pitch = 0.0176f;
        const float place = start_line_place * loop.length();
        const ImVec2 forward = loop.direction_at(place) * pitch;
        // Eight columns span seven pitches, so the first lies 3.5 pitches to the left of the
        // middle.
        const ImVec2 first = loop.point_at(place) - across(forward) * 3.5f;
        // Half a square is 0.009 units but half a pitch only 0.0088, so that neighbours overlap
        // slightly and no asphalt shows between them.
        const ImVec2 half_square = ImVec2(0.009f, 0.009f) * pixels_per_unit;
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 8; ++column) {
                const ImVec2 center = on_screen(first + across(forward) * static_cast<float>(column) +
                                                forward * static_cast<float>(row));
                // The remainder is taken before the comparison: row 0 starts with black, row 1
                // with white.
                draw.AddRectFilled(center - half_square, center + half_square,
                                   row != column % 2 ? paint_white : paint_black);
            }
        }
    }

    void draw_car(const Car& car, float seconds) const {
        // Not wrapped to one lap here: the distance handed to point_at keeps growing with the
        // time.
        const float place =
            start_line_place * loop.length() + car.start_offset + seconds * car.speed_per_second;
        const ImVec2 point = loop.point_at(place);
        // Aims at the point 0.05 units ahead, so that the car turns gradually through a bend.
        const ImVec2 heading = unit(loop.point_at(place + 0.05f) - point);
        // At most 0.01 units to either side, in a phase of its own for each car. At zero seconds
        // there is none, which keeps the waiting cars exactly on their places. The outer wheels
        // reach 0.030 + 0.01 + 0.32 * 0.092 = 0.069 units from the middle, within the asphalt's
        // 0.073.
        const float sway = seconds > 0 ? std::sin(0.7f * seconds + car.start_offset * 20) * 0.01f : 0;
        const ImVec2 center = on_screen(point + across(heading) * (car.lateral_offset + sway));

        // One car length in pixels. The parts below are measured in car lengths from the car's
        // centre, with positive values towards the front and the right.
        const ImVec2 forward = heading * (0.092f * pixels_per_unit);
        const auto part = [&](float back, float front, float side, float half_width, ImU32 color) {
            const ImVec2 left = center + across(forward) * (side - half_width);
            const ImVec2 right = center + across(forward) * (side + half_width);
            draw.AddQuadFilled(left + forward * back, left + forward * front, right + forward * front,
                               right + forward * back, color);
        };
        // The wheels come first, so that the body covers their inner edges.
        for (const float side : {-0.26f, 0.26f}) {
            part(0.20f, 0.38f, side, 0.06f, paint_black);   // front wheel
            part(-0.40f, -0.20f, side, 0.06f, paint_black); // rear wheel
        }
        part(-0.5f, 0.5f, 0, 0.215f, car.body);
        part(-0.5f, 0.5f, 0, 0.05f, car.trim);       // stripe
        part(0.04f, 0.20f, 0, 0.17f, paint_black);   // windscreen
        part(-0.34f, -0.24f, 0, 0.16f, paint_black); // rear window
        part(-0.53f, -0.44f, 0, 0.27f, car.trim);    // wing
    }

private:
    ImVec2 on_screen(ImVec2 point) const { return origin + point * pixels_per_unit; }

    void stroke_loop(ImU32 color, float width) const {
        for (const ImVec2 point : loop.points())
            draw.PathLineTo(on_screen(point));
        // Stroking also empties the draw list's path, so the next loop starts afresh. The closing
        // flag joins the last point to the first.
        draw.PathStroke(color, ImDrawFlags_Closed, width * pixels_per_unit);
    }

    /// Each dash covers its stretch of the lap between the shares `from` and `to`.
    void stroke_dashes(float from, float to, ImU32 color, float width) const {
        // A dash is one straight line between two points of the lap, which looks bent only because
        // the stretches are short.
        const float stretch = loop.length() / dashes_per_lap;
        for (int i = 0; i < dashes_per_lap; ++i) {
            const float start = static_cast<float>(i) * stretch;
            draw.AddLine(on_screen(loop.point_at(start + from * stretch)),
                         on_screen(loop.point_at(start + to * stretch)), color, width * pixels_per_unit);
        }
    }

    // Taken when the scene is built, so a scene belongs to the window and the frame in which it
    // was made.
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    const TrackLoop& loop = TrackLoop::get();
    ImVec2 min;
    ImVec2 max;
    // Must stay declared before origin: members are initialised in this order, and origin is
    // worked out from it.
    float pixels_per_unit;
    ImVec2 origin;
};

} // namespace

void draw_logo(ImVec2 position, float height) {
    // The font size is given at scale 1, hence the division; a height of 84 at scale 1 asks for a
    // size of about 52.
    const auto font = with_font(Face::display, height / theme().scale * 0.62f);
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    draw.AddText(position, palette().accent, "ZORVANE");
    // Less than a full font size down, which sets the two lines close together.
    draw.AddText({position.x, position.y + 0.82f * ImGui::GetFontSize()}, palette().text, "RACING");
}

void draw_track(ImVec2 min, ImVec2 max, Animate animate) {
    // An empty rectangle could give a scale of zero, with which the stripes of the ground would
    // never advance.
    if (max.x <= min.x || max.y <= min.y) return;
    const auto clip = clipped_to(min, max);
    const TrackScene scene(min, max);
    scene.draw_ground();
    scene.draw_road();
    scene.draw_start_line();
    for (const Car& car : cars)
        scene.draw_car(car, animate == Animate::yes ? animation_time() : 0);
}

void draw_monitor_sketch(ImVec2 box, const MonitorSketch& sketch) {
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    // The tighter side decides. A 1920 x 1080 monitor in a 480 x 300 box gets min(0.278, 0.25) =
    // 0.25 and becomes 480 x 270; a 1280 x 960 window then starts 80 pixels from its left and 15
    // from its top. The monitor's sides must not be zero.
    const float fit = std::min(box.y / sketch.monitor.y, box.x / sketch.monitor.x);
    const ImVec2 size = sketch.monitor * fit;
    const ImVec2 monitor = ImGui::GetCursorScreenPos();
    const ImVec2 window = monitor + (sketch.monitor - sketch.window) * (fit * 0.5f);
    const ImVec2 picture = window + sketch.picture_position * fit;

    draw.AddRectFilled(monitor, monitor + size, palette().hover, scaled(3));
    draw.AddRectFilled(window, window + sketch.window * fit, IM_COL32_BLACK);
    draw_track(picture, picture + sketch.picture_size * fit, Animate::no);
    draw.AddRect(monitor, monitor + size, palette().border, scaled(3), ImDrawFlags_None,
                 std::max(scaled(2), 1.0f));
    // Drawing does not move the cursor, so this claims the space, and only as much as the monitor
    // fills of the box.
    ImGui::Dummy(size);
}

} // namespace zvr::launcher::ui
