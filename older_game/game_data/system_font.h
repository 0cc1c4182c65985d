#pragma once

#include "foundation/bytes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zvr::app {

/// What the extras mean, and which extent is the width, is the business of the game's text drawing.
struct Glyph {
    std::uint32_t extent_a = 0;
    std::uint32_t extra_a = 0;
    std::uint32_t extent_b = 0;
    std::uint32_t extra_b = 0;
    /// From here the font's `pixels` hold `extent_a` x `extent_b` values. 0 for a glyph without pixels.
    std::uint32_t first_pixel = 0;

    bool operator==(const Glyph&) const = default;
};

/// One of the older game's bitmap fonts.
struct SystemFont {
    std::uint32_t header_word = 0;
    /// By character code.
    std::array<Glyph, 256> glyphs{};
    /// One value from 0 to 15 for each pixel.
    std::vector<std::uint8_t> pixels;
};

/// Empty for anything but a whole font in which every glyph has all its pixels.
std::optional<SystemFont> parse_system_font(ByteView bytes);

bool is_system_font(ByteView bytes);

} // namespace zvr::app
