#include "older_game/game_data/tables.h"

#include "older_game/game_data/debris_meshes.h"
#include "older_game/game_data/textures.h"
#include "tests/fuzz/harness.h"

#include <algorithm>

namespace {

using namespace zvr;

void require_corners_exist(const app::DebrisMesh& mesh) {
    for (const app::MeshFace& face : mesh.faces)
        for (std::size_t corner = 0; corner < face.corner_count; ++corner)
            fuzz::require(face.corners[corner] < mesh.vertices.size());
}

} // namespace

void zvr::fuzz::try_input(ByteView input) {
    if (const auto names = app::parse_driver_names(input))
        require(std::ranges::none_of(*names, &std::string::empty));
    if (auto wheel = app::parse_wheel_texture(input)) require(app::TexturePool().add(std::move(*wheel)));

    // The textures and the meshes follow one another in the program file, this texture first.
    // What lies before them is kept from run to run: allocating it would take most of the time.
    static Bytes program;
    program.resize(app::texture_64x16_place.offset);
    program.insert(program.end(), input.begin(), input.end());
    for (const auto& texture : {app::read_texture_64x16(program), app::read_texture_64x32(program)})
        if (texture) require(std::ranges::max(texture->pixels) < texture->palette.size());
    if (const auto meshes = app::read_debris_meshes(program))
        std::ranges::for_each(*meshes, require_corners_exist);
}
