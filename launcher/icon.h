#pragma once

#include <SDL3/SDL_surface.h>

#include <memory>

namespace zvr::launcher {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_DestroySurface)>;

/// The window's icon; null when it cannot be decoded.
Surface load_icon();

} // namespace zvr::launcher
