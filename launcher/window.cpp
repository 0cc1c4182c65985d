/*
 * Brings up SDL, a hidden window, a renderer and Dear ImGui, and takes them down in reverse. The
 * member order in `Window` carries this: `Video` is built first and destroyed last, so SDL is
 * running for as long as the window and renderer exist. Each `begin_frame` needs a `present_frame`
 * after it, with the widgets submitted in between.
 */
#include "launcher/window.h"

#include "launcher/icon.h"
#include "launcher/ui/theme.h"
#include "updates/service.h"

#include <SDL3/SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>
#include <imgui_impl_sdlrenderer3.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace zvr::launcher {
namespace {

constexpr const char* product_name = "Zorvane Racing";

[[noreturn]] void throw_sdl_error(const std::string& text) {
    // SDL keeps only the latest message, so call this before any other SDL function can replace
    // it.
    throw std::runtime_error(text + ": " + SDL_GetError());
}

StartSizes sizes_on_primary_display() {
    const SDL_DisplayID display = SDL_GetPrimaryDisplay();
    // The fallback area for when the display's bounds cannot be read. A content scale of 0, SDL's
    // sign of failure, is raised to 1 in `start_sizes`.
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(display, &usable);
    // Wayland scales window sizes by itself.
    const bool prescaled = std::string_view(SDL_GetCurrentVideoDriver()) == "wayland";
    return start_sizes(prescaled ? 1.0f : SDL_GetDisplayContentScale(display), {usable.w, usable.h});
}

SDL_Window* open_window() {
    const std::string title =
        std::string(product_name) + (builtin_update_settings().test_build ? " (TEST BUILD)" : "");
    const StartSizes sizes = sizes_on_primary_display();
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), sizes.initial.width, sizes.initial.height,
                         SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIGH_PIXEL_DENSITY);
    if (!window) throw_sdl_error("the window could not be opened");
    SDL_SetWindowMinimumSize(window, sizes.minimum.width, sizes.minimum.height);
    // An icon that fails to load is no error; the window opens without it.
    if (const Surface icon = load_icon()) SDL_SetWindowIcon(window, icon.get());
    return window;
}

SDL_Renderer* open_renderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, nullptr);
    // Falls back to drawing on the CPU when SDL finds no renderer by its own choice.
    if (!renderer) renderer = SDL_CreateRenderer(window, SDL_SOFTWARE_RENDERER);
    if (!renderer) throw_sdl_error("the window could not be drawn");
    SDL_SetRenderVSync(renderer, 1);
    return renderer;
}

} // namespace

Window::Video::Video() {
    SDL_SetAppMetadata(product_name, std::string(launcher_version()).c_str(), "zorvane-racing-launcher");
    // Hints go before SDL_Init, so that they are in place when the subsystems start. This one
    // ignores gamepads while the window lacks focus; the next lets the click that focuses the
    // window also reach the control under it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint("SDL_VIDEO_X11_XINPUT2", "0");
    if (!SDL_Init(SDL_INIT_VIDEO)) throw_sdl_error("no display is available");
    // Never let go: Wine's has a thread that runs on, and crashes, after SDL_Quit has unloaded it.
    SDL_LoadObject("XInput1_4.dll");
    // The launcher does without gamepads when this fails.
    SDL_InitSubSystem(SDL_INIT_GAMEPAD);
}

Window::Video::~Video() {
    SDL_Quit();
}

Window::Window()
    : window(open_window(), SDL_DestroyWindow), renderer(open_renderer(handle()), SDL_DestroyRenderer) {
    // If an initializer above throws, this body and `~Window` do not run, but the members already
    // built clean up after themselves.
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    io.ConfigNavCursorVisibleAuto = true;
    // Keeps Dear ImGui from writing its settings file to the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ui::load_fonts();
    ImGui_ImplSDL3_InitForSDLRenderer(handle(), renderer.get());
    ImGui_ImplSDLRenderer3_Init(renderer.get());
}

Window::~Window() {
    // The backends go before the context that holds their state, and all of this runs before the
    // members release the renderer and window.
    ImGui_ImplSDLRenderer3_Shutdown();
    ImGui_ImplSDL3_Shutdown();
    ImGui::DestroyContext();
}

float Window::display_factor() const {
    const float density = std::max(SDL_GetWindowPixelDensity(handle()), 0.1f);
    // The display scale includes the pixel density, which window coordinates already account for.
    // A scale of 2 at density 2 gives 1; 1.5 at density 1 gives 1.5. The bounds keep a failed
    // query, which returns 0, from dividing by zero or shrinking everything to nothing.
    return std::max(SDL_GetWindowDisplayScale(handle()) / density, 0.5f);
}

void Window::begin_frame() {
    // The backends come first: `ImGui::NewFrame` uses the window size and elapsed time that the
    // SDL backend has just set.
    ImGui_ImplSDLRenderer3_NewFrame();
    ImGui_ImplSDL3_NewFrame();
    ImGui::NewFrame();
}

bool Window::present_frame() {
    ImGui::Render();
    const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    // Maps Dear ImGui's window coordinates to the pixels of a high-density display.
    SDL_SetRenderScale(renderer.get(), scale.x, scale.y);
    SDL_SetRenderDrawColor(renderer.get(), 22, 24, 28, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer.get());
    ImGui_ImplSDLRenderer3_RenderDrawData(ImGui::GetDrawData(), renderer.get());
    return SDL_RenderPresent(renderer.get());
}

StartSizes start_sizes(float content_scale, app::WindowSize usable) {
    const auto scaled = [scale = std::max(content_scale, 1.0f)](float length) {
        return static_cast<std::int32_t>(length * scale);
    };
    // For a usable area of 1280 by 800, scale 1 gives 1080 by 720. Scale 2 asks for 2160 by 1440
    // and is cut to 1216 by 720.
    const app::WindowSize initial{std::min(scaled(1080), usable.width * 95 / 100),
                                  std::min(scaled(720), usable.height * 90 / 100)};
    // The minimum never exceeds the initial size: in the scale 2 case it is 1120 by 720, not 1120
    // by 840.
    return {initial, {std::min(initial.width, scaled(560)), std::min(initial.height, scaled(420))}};
}

void show_error(const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, product_name, text.c_str(), nullptr);
}

} // namespace zvr::launcher
