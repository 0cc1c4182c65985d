#include "foundation/platform/folders.h"
#include "launcher/frame_loop.h"
#include "tests/launcher/screen.h"
#include "tests/model/model_fixture.h"

#include <SDL3/SDL.h>

#include <thread>

namespace zvr::launcher {
namespace {

void ask_to_close() {
    SDL_Event event{.type = SDL_EVENT_QUIT};
    SDL_PushEvent(&event);
}

class FrameLoop : public ModelTest {
protected:
    FrameLoop() {
        ui::use_offscreen_video();
        window.emplace();
    }

    void run_loop(std::function<void()> on_shown) {
        start();
        ui::Pages pages(*model, window->handle());
        run_frame_loop(*window, *model, pages, std::move(on_shown));
    }

    /// For a thread that plays the player while the loop runs.
    bool hidden() {
        const auto look = [](void* fixture) {
            auto& test = *static_cast<FrameLoop*>(fixture);
            test.seen_flags = SDL_GetWindowFlags(test.window->handle());
        };
        SDL_RunOnMainThread(look, this, /*wait_complete=*/true);
        return (seen_flags & SDL_WINDOW_HIDDEN) != 0;
    }

    std::optional<Window> window;
    SDL_WindowFlags seen_flags = 0;
};

TEST_F(FrameLoop, ClosingWaitsUntilTheWorkHasStopped) {
    install();
    const auto endless_work = [](ProgressSink& sink) {
        sink.step("Working", 0, Cancellable::yes);
        ask_to_close();
        std::ignore = test::eventually([&] { return sink.check_cancelled(), false; });
    };
    run_loop([&] { model->begin(Work::check, endless_work, [] {}); });
    EXPECT_EQ(model->message, info("Cancelled. Everything is as it was before."));
}

TEST_F(FrameLoop, StaysHiddenForAsLongAsTheGameIsOnScreen) {
    install(test::Program::stand_in);
    const auto player = [this] {
        EXPECT_TRUE(test::eventually([this] { return hidden(); }));
        test::write_text(user_data / "launcher.raise", "raise\n");
        EXPECT_TRUE(
            test::eventually([this] { return !platform::path_exists(user_data / "launcher.raise"); }));
        EXPECT_TRUE(hidden()) << "a second start must not cover the game";

        stand_in::request_quit(logs);
        EXPECT_TRUE(test::eventually([this] { return !hidden(); }));
        ask_to_close();
    };
    std::jthread thread;
    run_loop([&] {
        EXPECT_FALSE(hidden());
        model->play();
        thread = std::jthread(player);
    });
}

} // namespace
} // namespace zvr::launcher
