#pragma once

#include "launcher/ui/pages.h"
#include "launcher/window.h"
#include "model/model.h"

#include <functional>

namespace zvr::launcher {

/// Shows the window and keeps it drawn, or hidden while the game is on screen. Returns when the Model asks to
/// close, or when the player has and no work runs any more. `on_shown` is called once, as soon as a frame is
/// on screen.
void run_frame_loop(Window& window, Model& model, ui::Pages& pages, std::function<void()> on_shown);

} // namespace zvr::launcher
