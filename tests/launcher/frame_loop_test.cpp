/*
 * Runs the real frame loop over an offscreen window and checks when it closes, hides, stalls and
 * notices a controller. The loop keeps the test's main thread busy, so a test starts its scenario
 * in the callback that runs once the window is shown. Where something must happen while the loop
 * runs, a second thread plays the player and looks at the window through on_main_thread. The loop
 * returns only after a quit event, so each such scenario ends with ask_to_close.
 */
#include "foundation/platform/folders.h"
#include "launcher/frame_loop.h"
#include "tests/launcher/screen.h"
#include "tests/model/model_fixture.h"

#include <SDL3/SDL.h>
#include <imgui.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace zvr::launcher {
namespace {

using namespace std::chrono_literals;

// SDL copies the event into its queue and allows this from any thread, so workers and player
// threads may call it directly.
void ask_to_close() {
    SDL_Event event{.type = SDL_EVENT_QUIT};
    SDL_PushEvent(&event);
}

/// A controller that SDL takes for a plugged-in one. Main thread only.
class Controller {
public:
    Controller() {
        SDL_VirtualJoystickDesc description;
        // Clears the whole description and sets its version, so it has to come before the fields
        // are filled in.
        SDL_INIT_INTERFACE(&description);
        description.type = SDL_JOYSTICK_TYPE_GAMEPAD;
        description.naxes = SDL_GAMEPAD_AXIS_COUNT;
        description.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
        description.name = "Test controller";
        id = SDL_AttachVirtualJoystick(&description);
        EXPECT_NE(id, 0) << SDL_GetError();
    }
    ~Controller() { SDL_DetachVirtualJoystick(id); }
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

private:
    SDL_JoystickID id;
};

// Reads the state that ImGui's backend keeps on the main thread, so a player thread must go
// through on_main_thread.
bool imgui_has_controller() {
    return (ImGui::GetIO().BackendFlags & ImGuiBackendFlags_HasGamepad) != 0;
}

class FrameLoop : public ModelTest {
protected:
    FrameLoop() {
        // The video driver has to be chosen before the window exists, which is why the window is
        // an optional that is filled here.
        ui::use_offscreen_video();
        window.emplace();
    }

    void run_loop(std::function<void()> on_shown, FrameLoopTesting testing = {}) {
        // Creates the model that the pages refer to. A test that needs an installation calls
        // install before run_loop.
        start();
        ui::Pages pages(*model, window->handle());
        run_frame_loop(*window, *model, pages, std::move(on_shown), testing);
    }

    /// For a thread that plays the player while the loop runs: `action` runs between two passes of the loop.
    static void on_main_thread(std::function<void()> action) {
        const auto run = [](void* function) { (*static_cast<std::function<void()>*>(function))(); };
        // The callback gets the address of a local, so this must wait for it to finish. SDL runs
        // it when the main thread handles events, so a call made after the loop has ended would
        // wait for good.
        SDL_RunOnMainThread(run, &action, /*wait_complete=*/true);
    }

    bool hidden() {
        SDL_WindowFlags flags = 0;
        on_main_thread([&] { flags = SDL_GetWindowFlags(window->handle()); });
        return (flags & SDL_WINDOW_HIDDEN) != 0;
    }

    std::optional<Window> window;
};

TEST_F(FrameLoop, ClosingWaitsUntilTheWorkHasStopped) {
    install();
    const auto endless_work = [](ProgressSink& sink) {
        sink.step("Working", 0, Cancellable::yes);
        ask_to_close();
        // The condition is false each time, so the work stops early only through the exception
        // from check_cancelled.
        std::ignore = test::eventually([&] { return sink.check_cancelled(), false; });
    };
    run_loop([&] { model->begin(Work::check, endless_work, [] {}); });
    // The message proves that the loop went on after the quit event until the cancelled work had
    // been reported.
    EXPECT_EQ(model->message, info("Cancelled. Everything is as it was before."));
}

TEST_F(FrameLoop, OnlyATestBuildStallsAsTheEnvironmentAsks) {
    SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "ZVR_UI_STALL_ON_NEW_PAGE_MS", "2000",
                               /*overwrite=*/true);
    EXPECT_EQ(frame_loop_testing(/*test_build=*/true).stall_on_new_page, 2s);
    EXPECT_EQ(frame_loop_testing(/*test_build=*/false).stall_on_new_page, 0s);
    // The environment belongs to the whole process, and later tests must not inherit the stall.
    SDL_UnsetEnvironmentVariable(SDL_GetEnvironment(), "ZVR_UI_STALL_ON_NEW_PAGE_MS");
}

// The stall comes after the page's first frame; the window is known to be shown only after its second.
TEST_F(FrameLoop, StallsAfterTheFirstFrameOfTheFirstPageToo) {
    const auto stall = 2s;
    const auto started = std::chrono::steady_clock::now();
    run_loop(
        [&] {
            EXPECT_GE(std::chrono::steady_clock::now() - started, stall);
            ask_to_close();
        },
        {.stall_on_new_page = stall});
}

TEST_F(FrameLoop, StaysHiddenForAsLongAsTheGameIsOnScreen) {
    install(test::Program::stand_in);
    const auto player = [this] {
        EXPECT_TRUE(test::eventually([this] { return hidden(); }));
        // Stands in for a second start of the launcher. The loop deletes the file once it has read
        // it, so waiting for that makes sure the request was handled before the window is checked
        // again.
        test::write_text(user_data / "launcher.raise", "raise\n");
        EXPECT_TRUE(
            test::eventually([this] { return !platform::path_exists(user_data / "launcher.raise"); }));
        EXPECT_TRUE(hidden()) << "a second start must not cover the game";

        stand_in::request_quit(logs);
        EXPECT_TRUE(test::eventually([this] { return !hidden(); }));
        ask_to_close();
    };
    // Declared outside the callback so that it is joined only after the loop has returned. Joining
    // inside would block the loop that the player waits for.
    std::jthread thread;
    run_loop([&] {
        EXPECT_FALSE(hidden());
        model->play();
        thread = std::jthread(player);
    });
}

TEST_F(FrameLoop, FindsAControllerThatWasPluggedInWhileTheGameWasOnScreen) {
    install(test::Program::stand_in);
    // Declared before the thread, so it is destroyed after the thread has been joined, and on the
    // main thread.
    std::optional<Controller> controller;
    const auto player = [&] {
        EXPECT_TRUE(test::eventually([this] { return hidden(); }));
        on_main_thread([&] { controller.emplace(); });
        stand_in::request_quit(logs);
        EXPECT_TRUE(test::eventually([this] { return !hidden(); }));
        // A frame has been drawn since the window came back.
        bool found = false;
        on_main_thread([&] { found = imgui_has_controller(); });
        EXPECT_TRUE(found);
        ask_to_close();
    };
    std::jthread thread;
    run_loop([&] {
        EXPECT_FALSE(imgui_has_controller()) << "this test needs a computer without controllers";
        model->play();
        thread = std::jthread(player);
    });
}

} // namespace
} // namespace zvr::launcher
