#pragma once

#include "foundation/bytes.h"
#include "older_game/game_data/image_error.h"

#include <array>
#include <cstdint>
#include <expected>
#include <vector>

// Values are kept as stored: their meaning, and their sign, is the business of the game's drawing code.
namespace zvr::app {

struct MeshVertex {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint16_t z = 0;

    bool operator==(const MeshVertex&) const = default;
};

struct MeshFace {
    /// The first `corner_count` are indices of the mesh's vertices; a triangle's fourth may be anything.
    std::array<std::uint16_t, 4> corners{};
    std::array<std::uint32_t, 4> words{};
    std::array<std::uint8_t, 3> flags{};
    /// 3 or 4.
    std::uint8_t corner_count = 0;
    std::uint8_t extra = 255;

    bool operator==(const MeshFace&) const = default;
};

struct DebrisMesh {
    std::uint64_t id = 0;
    std::vector<MeshVertex> vertices;
    std::vector<MeshFace> faces;
};

using DebrisMeshes = std::array<DebrisMesh, 5>;

/// `program` is the whole program file. Any bytes are safe; whether they are the supported file is not
/// tested here.
std::expected<DebrisMeshes, ImageError> read_debris_meshes(ByteView program);

} // namespace zvr::app
