/*
 * Turns the bytes of a font into a `SystemFont`: a 20-byte header, 256 glyph records of 20 bytes
 * each, then pixels packed two to a byte. The pixels are unpacked first, because each glyph record
 * is then checked against how many there are. One bad record rejects the whole font.
 */
#include "older_game/game_data/system_font.h"

#include "foundation/binary_fields.h"

namespace zvr::app {

namespace {

constexpr std::size_t header_bytes = 20;
constexpr std::size_t header_word_at = 4;
constexpr std::size_t bits_per_pixel_at = 16;
constexpr std::uint32_t bits_per_pixel = 4;
constexpr std::uint64_t pixels_per_byte = 2;
constexpr std::size_t glyph_bytes = 20;
constexpr std::size_t glyph_table_bytes = 256 * glyph_bytes;

// The high half of each byte is the earlier pixel: 0xA3 gives 10, then 3.
std::vector<std::uint8_t> unpack_pixels(ByteView packed) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(packed.size() * pixels_per_byte);
    for (const std::uint8_t pair : packed) {
        pixels.push_back(pair >> bits_per_pixel);
        pixels.push_back(pair & 0x0F);
    }
    return pixels;
}

std::optional<Glyph> parse_glyph(ByteView record, std::uint64_t pixel_count) {
    Glyph glyph{.extent_a = u32_at(record, 0),
                .extra_a = u32_at(record, 4),
                .extent_b = u32_at(record, 8),
                .extra_b = u32_at(record, 12)};
    // Widened before multiplying, since the product of two 32-bit extents may not fit in 32 bits.
    const std::uint64_t area = std::uint64_t{glyph.extent_a} * glyph.extent_b;
    // Without pixels the stored offset has no use, so it is neither read nor checked, and
    // `first_pixel` stays 0.
    if (area == 0) return glyph;

    // The stored offset counts bytes from the start of the glyph table.
    const std::uint32_t offset = u32_at(record, 16);
    // A smaller offset would point into the glyph table itself, and the subtraction below would
    // wrap round. Offset 5130 gives pixel (5130 - 5120) * 2 = 20.
    if (offset < glyph_table_bytes) return std::nullopt;
    const std::uint64_t first_pixel = (offset - glyph_table_bytes) * pixels_per_byte;
    if (!range_fits(first_pixel, area, pixel_count)) return std::nullopt;
    glyph.first_pixel = static_cast<std::uint32_t>(first_pixel);
    return glyph;
}

} // namespace

std::optional<SystemFont> parse_system_font(ByteView bytes) {
    // This must come first: the header reads and the subspans below rely on the length.
    if (bytes.size() < header_bytes + glyph_table_bytes) return std::nullopt;
    if (u32_at(bytes, 0) != header_bytes || u32_at(bytes, bits_per_pixel_at) != bits_per_pixel)
        return std::nullopt;

    SystemFont font{.header_word = u32_at(bytes, header_word_at),
                    .pixels = unpack_pixels(bytes.subspan(header_bytes + glyph_table_bytes))};
    for (std::size_t code = 0; code < font.glyphs.size(); ++code) {
        const ByteView record = bytes.subspan(header_bytes + code * glyph_bytes, glyph_bytes);
        const auto glyph = parse_glyph(record, font.pixels.size());
        if (!glyph) return std::nullopt;
        font.glyphs[code] = *glyph;
    }
    return font;
}

bool is_system_font(ByteView bytes) {
    return parse_system_font(bytes).has_value();
}

} // namespace zvr::app
