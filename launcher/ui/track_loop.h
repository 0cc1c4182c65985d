#pragma once

#include <imgui.h>

#include <cstddef>
#include <vector>

namespace zvr::launcher::ui {

/// The centre line of the drawn race track, in track units: x from 0 to 2 to the right, y from 0 to 1 down.
/// Any distance names a place, since the loop repeats in both directions.
class TrackLoop {
public:
    /// The one loop, sampled on first use.
    static const TrackLoop& get();

    const std::vector<ImVec2>& points() const { return samples; }
    float length() const { return total; }

    ImVec2 point_at(float distance) const;

    /// The unit vector along which one travels there.
    ImVec2 direction_at(float distance) const;

private:
    struct Place {
        ImVec2 sample;
        ImVec2 direction;
        float past_sample;
    };

    TrackLoop();
    Place locate(float distance) const;
    ImVec2 step_after(std::size_t index) const;

    std::vector<ImVec2> samples;
    /// Along the loop, from the first sample to each.
    std::vector<float> distances;
    float total = 0;
};

/// `vector` with the length 1, or nearly nothing when it has no length.
ImVec2 unit(ImVec2 vector);

} // namespace zvr::launcher::ui
