#pragma once

#include "launcher/ui/pages.h"
#include "launcher/window.h"
#include "model/model.h"

#include <chrono>
#include <functional>

namespace zvr::launcher {

/// What tests ask of the frame loop.
struct FrameLoopTesting {
    /// After the first frame of each page, as a machine that is kept busy may take.
    std::chrono::milliseconds stall_on_new_page{0};
};

/// From the environment, where the journeys put them; a build that players get reads none of it.
FrameLoopTesting frame_loop_testing(bool test_build);

/// Shows the window and keeps it drawn, or hidden while the game is on screen. Returns when the Model asks to
/// close, or when the player has and no work runs any more. `on_shown` is called once, as soon as a frame is
/// on screen.
void run_frame_loop(Window& window, Model& model, ui::Pages& pages, std::function<void()> on_shown,
                    FrameLoopTesting testing = {});

} // namespace zvr::launcher
