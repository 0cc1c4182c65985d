/*
 * Builds a closed curve once and tells, for a distance along it, the point and the direction of
 * travel there. The constructor samples a spline through `control_points` and sums the straight
 * steps between samples into `distances`, which `locate` later searches. After that the loop is
 * only read.
 */
#include "launcher/ui/track_loop.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zvr::launcher::ui {
namespace {

constexpr std::array control_points{
    ImVec2{0.95f, 0.14f}, ImVec2{1.55f, 0.13f}, ImVec2{1.86f, 0.26f}, ImVec2{1.80f, 0.48f},
    ImVec2{1.48f, 0.50f}, ImVec2{1.36f, 0.66f}, ImVec2{1.62f, 0.80f}, ImVec2{1.50f, 0.95f},
    ImVec2{1.05f, 0.90f}, ImVec2{0.96f, 0.62f}, ImVec2{0.72f, 0.50f}, ImVec2{0.46f, 0.40f},
    ImVec2{0.52f, 0.18f},
};
constexpr int samples_per_segment = 18;

/// The uniform Catmull-Rom spline from control point `segment` (t = 0) to the next (t = 1).
ImVec2 spline_point(std::size_t segment, float t) {
    constexpr std::size_t count = control_points.size();
    // Adding `count` before taking 1 away keeps the unsigned index from wrapping below zero:
    // segment 0 gets point 12.
    const ImVec2 p0 = control_points[(segment + count - 1) % count];
    const ImVec2 p1 = control_points[segment];
    const ImVec2 p2 = control_points[(segment + 1) % count];
    const ImVec2 p3 = control_points[(segment + 2) % count];
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * (t * t) +
            (p1 * 3 - p0 - p2 * 3 + p3) * (t * t * t)) *
           0.5f;
}

float length_of(ImVec2 vector) {
    return std::hypot(vector.x, vector.y);
}

} // namespace

ImVec2 unit(ImVec2 vector) {
    return vector / std::max(length_of(vector), 0.0001f);
}

TrackLoop::TrackLoop() {
    for (std::size_t segment = 0; segment < control_points.size(); ++segment) {
        // t stops at 17/18, since t = 1 is the next segment's first sample. The 13 segments give
        // 234 samples.
        for (int i = 0; i < samples_per_segment; ++i)
            samples.push_back(spline_point(segment, static_cast<float>(i) / samples_per_segment));
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Stored before the step is added, so the first entry is 0. The last step leads back to
        // sample 0 and counts only in `total`.
        distances.push_back(total);
        total += length_of(step_after(i));
    }
}

const TrackLoop& TrackLoop::get() {
    static const TrackLoop loop;
    return loop;
}

ImVec2 TrackLoop::point_at(float distance) const {
    const Place place = locate(distance);
    return place.sample + place.direction * place.past_sample;
}

ImVec2 TrackLoop::direction_at(float distance) const {
    return locate(distance).direction;
}

TrackLoop::Place TrackLoop::locate(float distance) const {
    // Brings negative distances into the loop too: with a length of 5, -1 becomes -1, then 4, then
    // 4.
    const float along = std::fmod(std::fmod(distance, total) + total, total);
    // The last sample at or before `along`. As `distances` starts with 0, the index cannot drop
    // below 0.
    const auto index =
        static_cast<std::size_t>(std::ranges::upper_bound(distances, along) - distances.begin()) - 1;
    return {samples[index], unit(step_after(index)), along - distances[index]};
}

ImVec2 TrackLoop::step_after(std::size_t index) const {
    return samples[(index + 1) % samples.size()] - samples[index];
}

} // namespace zvr::launcher::ui
