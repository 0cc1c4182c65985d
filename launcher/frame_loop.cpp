#include "launcher/frame_loop.h"

#include "launcher/single_instance.h"
#include "launcher/ui/theme.h"
#include "launcher/ui/trace.h"

#include <SDL3/SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

namespace zvr::launcher {
namespace {

using namespace std::chrono_literals;

// Vsync alone would spin where the driver ignores it, and for a window that nobody sees.
constexpr auto pause_with_focus = 4ms;
constexpr auto pause_without_focus = 50ms;
constexpr auto pause_while_minimized = 100ms;
constexpr auto pause_while_hidden = 50ms;
constexpr auto raise_check_interval = 500ms;

struct FrameLoop {
    Window& window;
    Model& model;
    ui::Pages& pages;
    /// Empty once it has been called.
    std::function<void()> on_shown;
    FrameLoopTesting testing;

    bool quit_requested = false;
    bool was_hidden = false;
    bool shown_once = false;
    std::string last_page;
    std::chrono::steady_clock::time_point next_raise_check = std::chrono::steady_clock::now();

    void run() {
        do {
            take_events();
            model.poll();
            if (model.close_now) return;
            const bool raise_requested = poll_raise_request();
            if (game_on_screen()) {
                stay_hidden();
                continue;
            }
            if (was_hidden) {
                forget_input();
                find_controllers_again();
            }
            if (std::exchange(was_hidden, false) || raise_requested) come_forward();
            show_frame();
        } while (!quit_requested || model.work != Work::none);
    }

    bool game_on_screen() const { return model.session && model.session->phase == SessionPhase::on_screen; }

    void take_events() {
        const bool hidden = game_on_screen();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (!hidden) ImGui_ImplSDL3_ProcessEvent(&event);
            switch (event.type) {
            case SDL_EVENT_QUIT:
            case SDL_EVENT_WINDOW_CLOSE_REQUESTED:
                model.cancel();
                quit_requested = true;
                break;
            case SDL_EVENT_DISPLAY_ADDED:
            case SDL_EVENT_DISPLAY_REMOVED:
            case SDL_EVENT_DISPLAY_DESKTOP_MODE_CHANGED: pages.refresh_monitors(); break;
            default: break;
            }
        }
    }

    // A launcher that is closing leaves the request alone, so that the second start takes over from it.
    bool poll_raise_request() {
        const auto now = std::chrono::steady_clock::now();
        if (now < next_raise_check) return false;
        next_raise_check = now + raise_check_interval;
        return !quit_requested && take_raise_request(model.config.user_data_folder);
    }

    void stay_hidden() {
        if (!std::exchange(was_hidden, true)) SDL_HideWindow(window.handle());
        ui::write_trace_frame("racing", 1.0f);
        std::this_thread::sleep_for(pause_while_hidden);
    }

    // The key that ended the game must not press PLAY again.
    static void forget_input() {
        SDL_FlushEvents(SDL_EVENT_KEY_DOWN, SDL_EVENT_GAMEPAD_SENSOR_UPDATE);
        ImGui::GetIO().ClearInputKeys();
    }

    // The back end learns of a controller plugged in or out only from events, and it was given none while the
    // window was hidden, nor those that forget_input drops. Auto-first is its own default.
    static void find_controllers_again() {
        ImGui_ImplSDL3_SetGamepadMode(ImGui_ImplSDL3_GamepadMode_AutoFirst);
    }

    void come_forward() const {
        SDL_ShowWindow(window.handle());
        SDL_RestoreWindow(window.handle());
        // Windows turns down the plain request of a program that the player is not working in.
        SDL_SetHint(SDL_HINT_FORCE_RAISEWINDOW, "1");
        SDL_RaiseWindow(window.handle());
    }

    void show_frame() {
        const bool presented = draw_frame();
        // The first frame is drawn unseen, so that the window never appears empty.
        if (!std::exchange(shown_once, true)) {
            SDL_ShowWindow(window.handle());
            SDL_RaiseWindow(window.handle());
        } else {
            if (presented && on_shown) std::exchange(on_shown, nullptr)();
            std::this_thread::sleep_for(pause_after_frame());
        }
        stall_on_new_page();
    }

    void stall_on_new_page() {
        std::string page = pages.page_id();
        if (page != std::exchange(last_page, page)) std::this_thread::sleep_for(testing.stall_on_new_page);
    }

    bool draw_frame() {
        pages.poll_file_choice();
        const LauncherSettings& settings = model.settings;
        ui::apply_theme({.scale = static_cast<float>(settings.text_scale) * window.display_factor() / 100,
                         .high_contrast = settings.high_contrast,
                         .reduce_motion = settings.reduced_motion});
        window.begin_frame();
        pages.draw(ImGui::GetIO().DisplaySize);
        ui::trace_pointer();
        ui::write_trace_frame(pages.page_id(), SDL_GetWindowPixelDensity(window.handle()));
        return window.present_frame();
    }

    std::chrono::milliseconds pause_after_frame() const {
        const SDL_WindowFlags flags = SDL_GetWindowFlags(window.handle());
        if ((flags & SDL_WINDOW_MINIMIZED) != 0) return pause_while_minimized;
        return (flags & SDL_WINDOW_INPUT_FOCUS) != 0 ? pause_with_focus : pause_without_focus;
    }
};

} // namespace

FrameLoopTesting frame_loop_testing(bool test_build) {
    FrameLoopTesting testing;
    const char* stall = SDL_getenv("ZVR_UI_STALL_ON_NEW_PAGE_MS");
    if (test_build && stall)
        testing.stall_on_new_page = std::chrono::milliseconds(std::strtol(stall, nullptr, 10));
    return testing;
}

void run_frame_loop(Window& window, Model& model, ui::Pages& pages, std::function<void()> on_shown,
                    FrameLoopTesting testing) {
    FrameLoop{window, model, pages, std::move(on_shown), testing}.run();
}

} // namespace zvr::launcher
