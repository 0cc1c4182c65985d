/*
 * Tests the reading of system fonts and the cache that extract_system_fonts fills from a program's
 * resources. Fonts are built by hand as a header, a glyph table and packed pixels, with one
 * property broken at a time. The cache tests wrap such fonts in freshly linked programs and look
 * at which files are written, kept or removed.
 */
#include "foundation/platform/folders.h"
#include "older_game/game_data/font_cache.h"
#include "older_game/game_data/pe_resources.h"
#include "older_game/game_data/system_font.h"
#include "tests/older_game/fixtures.h"
#include "tests/support/expect.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace zvr::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace zvr::test;
using testing::ElementsAre;

// The table follows a 20-byte header and has 256 glyphs of 20 bytes, so the last one starts at
// 5120 and ends at 5140.
constexpr std::size_t last_glyph = 20 + 255 * 20;

Bytes blank_font(std::size_t pixel_bytes) {
    // Sets the header size to 20 and the bits per pixel to 4, so each of the pixel_bytes holds two
    // pixels.
    return patched(Bytes(5140 + pixel_bytes), {{0, 20}, {16, 4}});
}

/// A font of eight pixels in which only the last glyph is set.
Bytes font_with_glyph(std::uint32_t extent_a, std::uint32_t extent_b, std::uint32_t offset) {
    // The glyph needs extent_a times extent_b pixels. Its offset counts bytes from the end of the
    // header, so the pixels begin at 5120.
    return patched(blank_font(4),
                   {{last_glyph, extent_a, 4}, {last_glyph + 8, extent_b, 4}, {last_glyph + 16, offset, 4}});
}

TEST(SystemFont, KeepsTheSamplesGlyphsAndUnpacksItsPixelsHighHalfFirst) {
    const SystemFont font =
        parse_system_font(find_gdata_resource(sample_program(), "QXSYSTEMFONT8").value()).value();
    EXPECT_EQ(font.header_word, 8U);
    EXPECT_EQ(font.glyphs['!'], (Glyph{6, 1033, 8, 2033, 64}));
    EXPECT_EQ(font.glyphs[255], (Glyph{0, 1255, 8, 2255, 0}));
    EXPECT_EQ(font.pixels.size(), 48 * 64 + 47 * 48U);
    // The packed bytes are 0x12 and 0x34, with the high half giving the first pixel.
    EXPECT_THAT(std::span(font.pixels).subspan(64, 4), ElementsAre(1, 2, 3, 4));
}

TEST(SystemFont, AcceptsOnlyAWholeFontWhoseGlyphsHaveAllTheirPixels) {
    EXPECT_TRUE(is_system_font(blank_font(0)));
    // Offset 5121 skips one byte, or two of the eight pixels, and 2 x 3 = 6 use up the rest.
    EXPECT_TRUE(is_system_font(font_with_glyph(2, 3, 5121)));
    // A glyph without area needs no pixels, so its offset does not matter.
    EXPECT_TRUE(is_system_font(font_with_glyph(9, 0, 0xFFFFFFFF)));

    // In the two wrapping cases, 0x10000 x 0x10000 and twice 0x80000000 are both 2^32, which would
    // become 0 in 32 bits and pass.
    const std::pair<const char*, Bytes> cases[] = {
        {"cut off", cut_to(blank_font(0), 5139)},
        {"header size", patched(blank_font(0), {{0, 24}})},
        {"bits per pixel", patched(blank_font(0), {{16, 8}})},
        {"pixels inside the glyph table", font_with_glyph(1, 1, 5119)},
        {"one pixel too many", font_with_glyph(1, 7, 5121)},
        {"area wraps in 32 bits", font_with_glyph(0x10000, 0x10000, 5120)},
        {"offset wraps in 32 bits", font_with_glyph(1, 1, 0x80000000 + 5120)},
    };
    for (const auto& [fault, bytes] : cases)
        EXPECT_FALSE(is_system_font(bytes)) << fault;
}

class FontCache : public testing::Test {
protected:
    const TempFolder temp;
    const fs::path user = temp / "user/data";
    const fs::path font8 = user / "cache" / "GDATA_QXSYSTEMFONT8.bin";
    const fs::path font6 = user / "cache" / "GDATA_QXSYSTEMFONT6.bin";
    // The two good fonts differ in length, so neither can be taken for the other.
    const Resource good8{"QXSYSTEMFONT8", std::string(text_of(blank_font(8)))};
    const Resource good6{"QXSYSTEMFONT6", std::string(text_of(blank_font(6)))};
};

TEST_F(FontCache, WritesBothFontsAndLaterOnlyTheOneThatDiffers) {
    const Bytes program = link_program({good8, good6});
    EXPECT_EQ(extract_system_fonts(program, user), font8);

    // Moved back a day, so that any rewrite of the file would show in its time.
    fs::last_write_time(font8, fs::last_write_time(font8) - 24h);
    const auto written = fs::last_write_time(font8);
    // The same length as the right content, so comparing sizes alone would not notice the
    // difference.
    write_text(font6, std::string(good6.content.size(), 'x'));
    extract_system_fonts(program, user);

    EXPECT_TRUE(fs::last_write_time(font8) == written);
    EXPECT_TRUE(read_text(font8) == good8.content);
    EXPECT_TRUE(read_text(font6) == good6.content);
}

TEST_F(FontCache, LeavesNoStaleSixFontBesideANewEightFont) {
    // The six font is absent from the first program and unreadable in the second. Either way, the
    // one left from before must go, or it would be paired with a different eight font.
    for (const Bytes& program : {link_program({good8}), link_program({good8, {good6.name, "no font"}})}) {
        write_text(font6, good6.content);
        extract_system_fonts(program, user);
        EXPECT_THAT(names_in(user / "cache"), ElementsAre("GDATA_QXSYSTEMFONT8.bin"));
    }
}

TEST_F(FontCache, CreatesNothingWithoutAUsableEightFont) {
    for (const Bytes& program : {link_program({good6}), link_program({{good8.name, "no font"}, good6})}) {
        const auto error = thrown_by<std::runtime_error>([&] { extract_system_fonts(program, user); });
        EXPECT_STREQ(error.what(), "has no readable QXSYSTEMFONT8 resource");
        // Not even the user folder may appear, so the eight font has to be judged before anything
        // is created, however good the six font is.
        EXPECT_FALSE(platform::path_exists(user));
    }
}

} // namespace
} // namespace zvr::app
