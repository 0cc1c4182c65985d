#pragma once

#include <cstdint>

namespace zvr::app {

/// Why a mesh or a texture could not be taken from the program file's bytes.
struct ImageError {
    enum class Code : std::uint32_t {
        mesh_cut_off,
        corner_out_of_range,
        bad_corner_count,
        texture_cut_off,
        bad_texture_header,
        pixel_out_of_range,
    };

    /// The `item` of every texture: the number that follows those of the meshes.
    static constexpr std::uint64_t texture_item = 5;

    Code code;
    /// The mesh's position, or `texture_item`.
    std::uint64_t item = 0;
    /// The face or the pixel at fault, where the code is about one.
    std::uint64_t index = 0;

    bool operator==(const ImageError&) const = default;
};

} // namespace zvr::app
