#pragma once

#include "model/monitors.h"

#include <SDL3/SDL_video.h>

#include <vector>

// Main thread only, while SDL's video is up.
namespace zvr::launcher {

/// Both lists have the same length and order. A place in them is a monitor's number in the picture settings.
struct MonitorList {
    std::vector<SDL_DisplayID> ids;
    std::vector<app::MonitorInfo> monitors;
};

/// Leaves out a display whose bounds are not known.
MonitorList list_monitors();

/// Of the display's desktop mode; 1 when that is not known.
float display_pixel_density(SDL_DisplayID display);

} // namespace zvr::launcher
