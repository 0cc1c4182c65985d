/*
 * Shows a fixed list of text lines in an SDL window, drawn in software. The constructor opens the
 * window and draws once. After that the caller has to keep calling poll_closed, which empties the
 * event queue, redraws when the window is exposed and tells when to end. Destroying the window
 * shuts SDL down too.
 */
#include "tools/stand_in_game/picture.h"

#include <SDL3/SDL.h>

#include <stdexcept>
#include <utility>

namespace zvr::stand_in {
namespace {

constexpr int width_px = 640;
constexpr int height_px = 480;
constexpr float text_zoom = 2;
constexpr float margin_px = 16;
constexpr float line_height_px = 14;

} // namespace

Picture::Picture(std::vector<std::string> text_lines) : lines(std::move(text_lines)) {
    // Left to itself SDL puts OpenGL behind the window's surface, which takes most of a second.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A failed SDL_Init leaves the window null, so the one check below covers both failures.
    if (SDL_Init(SDL_INIT_VIDEO)) window.reset(SDL_CreateWindow("Stand-in game", width_px, height_px, 0));
    if (!window) throw std::runtime_error(std::string("The game has no display: ") + SDL_GetError());
    draw();
}

bool Picture::poll_closed() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_EVENT_QUIT) return true;
        if (event.type == SDL_EVENT_KEY_DOWN && event.key.key == SDLK_ESCAPE) return true;
        if (event.type == SDL_EVENT_WINDOW_EXPOSED) draw();
    }
    return false;
}

void Picture::draw() {
    const std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateSoftwareRenderer(SDL_GetWindowSurface(window.get())), SDL_DestroyRenderer);
    SDL_SetRenderDrawColor(renderer.get(), 24, 64, 40, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer.get());
    SDL_SetRenderDrawColor(renderer.get(), 255, 255, 255, SDL_ALPHA_OPAQUE);
    SDL_SetRenderScale(renderer.get(), text_zoom, text_zoom);
    float y = margin_px;
    // Positions are scaled by text_zoom: the first line starts 32 pixels down and each further one
    // 28 pixels lower.
    for (const std::string& line : lines) {
        SDL_RenderDebugText(renderer.get(), margin_px, y, line.c_str());
        y += line_height_px;
    }
    SDL_RenderPresent(renderer.get());
    // The renderer has only drawn into the surface in memory; this copies it to the screen.
    SDL_UpdateWindowSurface(window.get());
}

void Picture::WindowCloser::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
    SDL_Quit();
}

} // namespace zvr::stand_in
