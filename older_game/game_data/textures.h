#pragma once

#include "foundation/bytes.h"
#include "older_game/game_data/image_error.h"

#include <cstddef>
#include <cstdint>
#include <expected>
#include <vector>

// The program file's small textures. Each is a block: a header, 16 colours, one byte for each pixel.
namespace zvr::app {

/// Where a texture's block lies in the program file, and the size that its header must state.
struct TexturePlace {
    static constexpr std::size_t header_bytes = 16;
    static constexpr std::uint32_t colour_count = 16;
    static constexpr std::size_t pixels_at = header_bytes + colour_count * sizeof(std::uint32_t);

    std::size_t offset;
    std::uint32_t width_log2;
    std::uint32_t height_log2;
    std::uint32_t mask;

    constexpr std::uint32_t width() const { return 1U << width_log2; }
    constexpr std::uint32_t height() const { return 1U << height_log2; }
    constexpr std::size_t block_bytes() const { return pixels_at + std::size_t{width()} * height(); }
};

/// The wheel is drawn with this one too.
inline constexpr TexturePlace texture_64x16_place{397'432, 6, 4, 4095};
inline constexpr TexturePlace texture_64x32_place{398'536, 6, 5, 8191};

struct ImageTexture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t mask = 0;
    std::vector<std::uint32_t> palette;
    /// Indices into `palette`.
    std::vector<std::uint8_t> pixels;
};

/// Decodes the block with which `bytes` begin.
std::expected<ImageTexture, ImageError> parse_texture_block(ByteView bytes, const TexturePlace& place);

// `program` is the whole program file. Any bytes are safe; whether they are the supported file is not
// tested here.
std::expected<ImageTexture, ImageError> read_texture_64x32(ByteView program);
std::expected<ImageTexture, ImageError> read_texture_64x16(ByteView program);

/// A texture whose colours can join a list shared with others.
struct PaletteTexture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t mask = 0;
    /// Where its colours begin in the shared list.
    std::uint32_t palette_base = 0;
    std::uint32_t palette_size = 0;
    std::vector<std::uint8_t> pixels;
    /// Empty once the texture is in a pool.
    std::vector<std::uint32_t> palette;
};

struct TexturePool {
    std::vector<std::uint32_t> colours;
    std::vector<PaletteTexture> textures;

    /// Takes the texture and its colours. False, with nothing changed, for a texture that could make the
    /// drawing code read outside its pixels or its colours.
    bool add(PaletteTexture&& texture);
};

} // namespace zvr::app
