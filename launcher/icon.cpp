/*
 * Decodes the embedded PNG into four-channel pixels and returns them as an SDL surface that owns
 * its memory.
 */
#include "launcher/icon.h"

#include "launcher/embedded.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace zvr::launcher {

Surface load_icon() {
    const ByteView png = embedded::icon_png();
    int width = 0;
    int height = 0;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, nullptr,
                              STBI_rgb_alpha),
        stbi_image_free);
    if (!pixels) return {nullptr, SDL_DestroySurface};
    // This surface only points into `pixels`, hence the duplicate that is returned. The pitch is
    // in bytes: 64 pixels make 256.
    const Surface borrowed(
        SDL_CreateSurfaceFrom(width, height, SDL_PIXELFORMAT_RGBA32, pixels.get(), width * STBI_rgb_alpha),
        SDL_DestroySurface);
    return {SDL_DuplicateSurface(borrowed.get()), SDL_DestroySurface};
}

} // namespace zvr::launcher
