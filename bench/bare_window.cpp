// The least that a program with a window can do; the launcher's start is measured against it. Like the
// launcher it is started with "--ready-signal FILE", and says "ready" there after its first frame.
#include "foundation/platform/paths.h"
#include "foundation/platform/system.h"
#include "foundation/status_lines.h"

#include <SDL3/SDL.h>

int main() {
    using namespace zvr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (!SDL_Init(SDL_INIT_VIDEO) || !SDL_CreateWindowAndRenderer("Bare", 1080, 720, 0, &window, &renderer) ||
        !SDL_RenderClear(renderer) || !SDL_RenderPresent(renderer))
        return 1;
    auto status = app::open_signal_file(platform::from_utf8(platform::command_line_arguments().back()));
    app::write_signal(status, app::SignalState::ready);
    SDL_Quit();
}
