#pragma once

#include "model/display_settings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zvr::app {

/// One display. All sizes are in pixels and at least 1.
struct MonitorInfo {
    std::string name;
    /// Without task bars and the like.
    std::int32_t usable_width = 1;
    std::int32_t usable_height = 1;
    std::int32_t width = 1;
    std::int32_t height = 1;
    bool primary = false;
};

struct MonitorPick {
    std::size_t index = 0;
    /// The chosen monitor is not connected, or several have its name.
    bool approximate = false;

    bool operator==(const MonitorPick&) const = default;
};

/// The 4:3 window sizes on offer, smallest first.
inline constexpr std::array<WindowSize, 10> window_sizes{{{640, 480},
                                                          {800, 600},
                                                          {960, 720},
                                                          {1024, 768},
                                                          {1280, 960},
                                                          {1440, 1080},
                                                          {1600, 1200},
                                                          {1920, 1440},
                                                          {2560, 1920},
                                                          {2880, 2160}}};

/// The monitor that `settings` mean, else the primary one. The index is 0 for an empty list.
MonitorPick pick_monitor(const DisplaySettings& settings, std::span<const MonitorInfo> monitors);

/// Whether a window of `size` with a frame of `margin` fits into the usable area.
bool size_fits(WindowSize size, const MonitorInfo& monitor, WindowSize margin);

/// The largest of `window_sizes` that fits, or the smallest when none does.
WindowSize standard_window_size(const MonitorInfo& monitor, WindowSize margin);

} // namespace zvr::app
