/*
 * Decodes 16-colour texture blocks and gathers textures into a pool with one shared colour list.
 * Reading from a whole program file only cuts the bytes at the texture's place;
 * `parse_texture_block` then checks length, header and pixels before it copies anything. The pool
 * makes its own checks, since a `PaletteTexture` can be filled in by any caller.
 */
#include "older_game/game_data/textures.h"

#include "foundation/binary_fields.h"

#include <algorithm>
#include <limits>

namespace zvr::app {

namespace {

std::unexpected<ImageError> texture_error(ImageError::Code code, std::uint64_t pixel = 0) {
    return std::unexpected(ImageError{code, ImageError::texture_item, pixel});
}

// Needs at least 16 bytes; the caller tests the length first.
bool has_header_of(ByteView block, const TexturePlace& place) {
    return u32_at(block, 0) == place.width_log2 && u32_at(block, 4) == place.height_log2 &&
           u32_at(block, 8) == place.mask && u32_at(block, 12) == TexturePlace::colour_count;
}

std::expected<ImageTexture, ImageError> read_texture(ByteView program, const TexturePlace& place) {
    // Keeps the subspan within the file. Whether a whole block follows is tested by
    // `parse_texture_block`.
    if (program.size() < place.offset) return texture_error(ImageError::Code::texture_cut_off);
    return parse_texture_block(program.subspan(place.offset), place);
}

bool is_consistent(const PaletteTexture& texture) {
    const std::uint64_t area = std::uint64_t{texture.width} * texture.height;
    // The mask is compared after dropping its two lowest bits: for 64 x 16 pixels, 4095 >> 2 is
    // 1023, the last index of 1024. Refusing an empty area also matters for the maximum below,
    // which needs at least one pixel.
    if (area == 0 || texture.pixels.size() != area || (texture.mask >> 2) >= area) return false;
    return texture.palette_size == texture.palette.size() &&
           std::ranges::max(texture.pixels) < texture.palette_size;
}

} // namespace

std::expected<ImageTexture, ImageError> parse_texture_block(ByteView bytes, const TexturePlace& place) {
    using enum ImageError::Code;
    if (bytes.size() < place.block_bytes()) return texture_error(texture_cut_off);
    if (!has_header_of(bytes, place)) return texture_error(bad_texture_header);

    // Cuts off whatever follows the block. For 64 x 16 that is 80 + 1024 = 1104 bytes, with pixels
    // from byte 80.
    const ByteView pixels = bytes.first(place.block_bytes()).subspan(TexturePlace::pixels_at);
    for (std::size_t number = 0; number < pixels.size(); ++number)
        if (pixels[number] >= TexturePlace::colour_count) return texture_error(pixel_out_of_range, number);

    std::vector<std::uint32_t> palette(TexturePlace::colour_count);
    for (std::size_t colour = 0; colour < palette.size(); ++colour)
        palette[colour] = u32_at(bytes, TexturePlace::header_bytes + colour * sizeof(std::uint32_t));
    return ImageTexture{.width = place.width(),
                        .height = place.height(),
                        .mask = place.mask,
                        .palette = std::move(palette),
                        .pixels = {pixels.begin(), pixels.end()}};
}

std::expected<ImageTexture, ImageError> read_texture_64x32(ByteView program) {
    return read_texture(program, texture_64x32_place);
}

std::expected<ImageTexture, ImageError> read_texture_64x16(ByteView program) {
    return read_texture(program, texture_64x16_place);
}

bool TexturePool::add(PaletteTexture&& texture) {
    if (!is_consistent(texture)) return false;
    // Keeps every `palette_base` within 32 bits.
    if (colours.size() + texture.palette.size() > std::numeric_limits<std::uint32_t>::max()) return false;

    // Taken before the colours are appended, so it is the index of this texture's first one: 16 if
    // the pool held 16.
    texture.palette_base = static_cast<std::uint32_t>(colours.size());
    colours.insert(colours.end(), texture.palette.begin(), texture.palette.end());
    // The colours now live in the shared list; `palette_size` still tells how many belong to this
    // texture.
    texture.palette.clear();
    textures.push_back(std::move(texture));
    return true;
}

} // namespace zvr::app
