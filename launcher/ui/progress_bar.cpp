/*
 * Draws a progress bar as a road with a car on it, straight into the window's draw list and from
 * back to front: ground, road, car, border. Such drawing takes no room in the layout, so a dummy
 * item of the same size follows. Lengths are in pixels at scale 1 until scaled() converts them.
 */
#include "launcher/ui/progress_bar.h"

#include "launcher/ui/scopes.h"
#include "launcher/ui/trace.h"

#include <algorithm>
#include <cmath>

namespace zvr::launcher::ui {
namespace {

constexpr float bar_height = 34;
constexpr float bar_radius = 4;
constexpr float car_length = 1.15f * bar_height;
constexpr float lane_mark_length = 26;
constexpr float lane_mark_period = 52;
constexpr float lane_pixels_per_second = 90;

void draw_lane_marks(ImDrawList& draw, float from, float to, float middle) {
    const ImVec2 size = scaled(lane_mark_length, 3);
    // Marks of 26 pixels every 52 leave equal gaps. The last may reach past `to`; the clipping in
    // draw_road cuts it off.
    for (ImVec2 mark{from, middle - size.y / 2}; mark.x < to; mark.x += scaled(lane_mark_period))
        draw.AddRectFilled(mark, mark + size, palette().muted);
}

void draw_car(ImDrawList& draw, float left, float middle) {
    const float length = scaled(car_length);
    // At scale 1 the body is 2 * 0.24 * 34 = 16.3 pixels high. The wheels, at 1.25 times that,
    // stick out by 2 on each side and come first, so that the body covers their middle.
    const float half_body = scaled(0.24f * bar_height);
    const auto part = [&](float from, float to, float breadth, ImU32 color, float radius) {
        draw.AddRectFilled({left + from * length, middle - breadth * half_body},
                           {left + to * length, middle + breadth * half_body}, color, scaled(radius));
    };
    const Palette& colors = palette();
    part(0.10f, 0.30f, 1.25f, colors.bg, 1);    // rear wheels
    part(0.68f, 0.86f, 1.25f, colors.bg, 1);    // front wheels
    part(0.02f, 0.98f, 1.00f, colors.text, 5);  // body
    part(0.30f, 0.60f, 0.72f, colors.bg, 2);    // cockpit
    part(0.02f, 0.10f, 1.00f, colors.error, 1); // tail
}

void draw_road(ImDrawList& draw, const Progress& progress, ImVec2 min, ImVec2 max) {
    const auto clip = clipped_to(min, max);
    const float middle = (min.y + max.y) / 2;
    const float length = scaled(car_length);
    const float period = scaled(lane_mark_period);
    const float travel = max.x - min.x - length;
    if (progress.total == 0) {
        // The marks move left by 90 pixels a second. Their pattern repeats every 52, so starting
        // over at the period shows no jump. With reduced motion the time is 0 and they stand
        // still.
        const float run = std::fmod(scaled(lane_pixels_per_second) * animation_time(), period);
        draw_lane_marks(draw, min.x - run, max.x, middle);
        draw_car(draw, min.x + travel / 2, middle);
        return;
    }
    const double fraction = static_cast<double>(progress.done) / static_cast<double>(progress.total);
    // Example at scale 1 with a width of 439.1: travel is 439.1 - 39.1 = 400, so half done puts
    // the front at 239.1 and the rear at 200. Work beyond the total counts as 1, which keeps the
    // car on the road.
    const float front = min.x + length + std::min(static_cast<float>(fraction), 1.0f) * travel;
    draw.AddRectFilled(min, {front - length / 2, max.y}, palette().accent, scaled(bar_radius));
    draw_lane_marks(draw, front + scaled(10) + period, max.x, middle);
    draw_car(draw, front - length, middle);
}

} // namespace

void progress_bar(const Progress& progress, float width) {
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    const ImVec2 size{width, scaled(bar_height)};
    const ImVec2 min = ImGui::GetCursorScreenPos();
    const ImVec2 max = min + size;
    draw.AddRectFilled(min, max, palette().card, scaled(bar_radius));
    draw_road(draw, progress, min, max);
    draw.AddRect(min, max, palette().border, scaled(bar_radius), ImDrawFlags_None, std::max(scaled(1), 1.0f));
    ImGui::Dummy(size);
    trace_widget("progress", progress.text, min, max);
}

} // namespace zvr::launcher::ui
