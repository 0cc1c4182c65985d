#pragma once

#include "model/display_settings.h"

#include <SDL3/SDL_render.h>
#include <SDL3/SDL_video.h>

#include <memory>
#include <string>

namespace zvr::launcher {

/// SDL, the launcher's one window, its renderer, and Dear ImGui on top of them. Main thread only.
class Window {
public:
    /// The window starts hidden. Throws std::runtime_error, with SDL's reason, when there can be none.
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window.get(); }

    /// How much larger than at 100 % the system wants things drawn, in the window's coordinates.
    float display_factor() const;

    void begin_frame();

    /// Draws what Dear ImGui has collected since `begin_frame`. False when it did not reach the screen.
    bool present_frame();

private:
    struct Video {
        Video();
        ~Video();
    };

    Video video;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window;
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer;
};

struct StartSizes {
    app::WindowSize initial;
    app::WindowSize minimum;
};

/// The window's sizes on a display with this content scale and usable area.
StartSizes start_sizes(float content_scale, app::WindowSize usable);

/// A message box, which needs no Window. Waits for the player.
void show_error(const std::string& text);

} // namespace zvr::launcher
