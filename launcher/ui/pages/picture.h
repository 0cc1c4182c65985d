#pragma once

#include "model/display_settings.h"
#include "model/monitors.h"

namespace zvr::launcher::ui {

/// Where the game puts its 4:3 picture inside its window, in pixels.
struct PicturePlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PicturePlace&) const = default;
};

/// The window that the game will open with these settings. `density` is that of the launcher's window.
app::WindowSize game_window_size(const app::DisplaySettings& settings, const app::MonitorInfo& monitor,
                                 float density);

/// All zeros for a window without an area.
PicturePlace place_picture(app::WindowSize window, app::Scaling scaling);

} // namespace zvr::launcher::ui
