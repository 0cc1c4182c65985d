/*
 * Each glyph of a font that parses must have all its pixels inside the shared pixel array.
 */
#include "older_game/game_data/system_font.h"

#include "tests/fuzz/harness.h"

void zvr::fuzz::try_input(ByteView input) {
    const auto font = app::parse_system_font(input);
    if (!font) return;
    for (const app::Glyph& glyph : font->glyphs)
        require(glyph.first_pixel + std::uint64_t{glyph.extent_a} * glyph.extent_b <= font->pixels.size());
}
