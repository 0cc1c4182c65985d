/*
 * Cuts the debris meshes out of the program's bytes with the help of a table of addresses and
 * counts. For each entry read_mesh turns the addresses into file offsets, checks that both arrays
 * lie within the file, and decodes and validates the faces. The first error ends the whole read,
 * so a caller gets every mesh or none.
 */
#include "older_game/game_data/debris_meshes.h"

#include "foundation/binary_fields.h"

#include <algorithm>

namespace zvr::app {

namespace {

/// The addresses are those of the loaded program, whose file lies in memory unchanged from `image_base` on.
struct MeshPlace {
    std::uint64_t id;
    std::uint64_t vertex_count;
    std::uint64_t face_count;
    std::uint32_t vertex_address;
    std::uint32_t face_address;
};

constexpr std::uint32_t image_base = 0x400000;
constexpr std::size_t vertex_bytes = 6;
constexpr std::size_t face_bytes = 34;

// The length is taken from DebrisMeshes, so every position in the result has its place here.
constexpr std::array<MeshPlace, std::tuple_size_v<DebrisMeshes>> mesh_places{{
    {5, 42, 47, 0x462354, 0x462450},
    {6, 48, 47, 0x462A98, 0x462BB8},
    {7, 52, 53, 0x463200, 0x463338},
    {8, 6, 7, 0x463A4C, 0x463A70},
    {9, 42, 39, 0x461D20, 0x461E1C},
}};

MeshVertex decode_vertex(ByteView stored) {
    return {.x = u16_at(stored, 0), .y = u16_at(stored, 2), .z = u16_at(stored, 4)};
}

MeshFace decode_face(ByteView stored) {
    // A face takes 34 bytes: 8 for the corners, 16 for the words, and 10 for five values that lie
    // two bytes apart. Of each such pair only the first byte is read.
    return {.corners = {u16_at(stored, 0), u16_at(stored, 2), u16_at(stored, 4), u16_at(stored, 6)},
            .words = {u32_at(stored, 8), u32_at(stored, 12), u32_at(stored, 16), u32_at(stored, 20)},
            .flags = {stored[24], stored[26], stored[28]},
            .corner_count = stored[30],
            .extra = stored[32]};
}

std::expected<DebrisMesh, ImageError> read_mesh(ByteView program, std::size_t position) {
    using enum ImageError::Code;
    const MeshPlace& place = mesh_places[position];
    // For id 5 the vertices begin at 0x462354 - 0x400000 = 0x62354. Its 42 vertices of 6 bytes
    // take 252, so they end at 0x62450, just where its faces begin.
    const std::size_t vertices_at = place.vertex_address - image_base;
    const std::size_t faces_at = place.face_address - image_base;
    // This must precede the loops, because `subspan` does not check its offset against the end of
    // the program.
    if (!range_fits(vertices_at, place.vertex_count * vertex_bytes, program.size()) ||
        !range_fits(faces_at, place.face_count * face_bytes, program.size()))
        return std::unexpected(ImageError{mesh_cut_off, position});

    DebrisMesh mesh{.id = place.id};
    for (std::size_t number = 0; number < place.vertex_count; ++number)
        mesh.vertices.push_back(decode_vertex(program.subspan(vertices_at + number * vertex_bytes)));
    for (std::size_t number = 0; number < place.face_count; ++number) {
        const MeshFace face = decode_face(program.subspan(faces_at + number * face_bytes));
        // Checked before the corners are, since the count sets how many of the four are looked at
        // next.
        if (face.corner_count != 3 && face.corner_count != 4)
            return std::unexpected(ImageError{bad_corner_count, position, number});
        // The fourth corner of a triangle is ignored and may hold any value. In a mesh of 42
        // vertices the highest valid corner is 41.
        if (std::ranges::max(std::span(face.corners).first(face.corner_count)) >= place.vertex_count)
            return std::unexpected(ImageError{corner_out_of_range, position, number});
        mesh.faces.push_back(face);
    }
    return mesh;
}

} // namespace

std::expected<DebrisMeshes, ImageError> read_debris_meshes(ByteView program) {
    DebrisMeshes meshes;
    for (std::size_t position = 0; position < meshes.size(); ++position) {
        auto mesh = read_mesh(program, position);
        if (!mesh) return std::unexpected(mesh.error());
        meshes[position] = std::move(*mesh);
    }
    return meshes;
}

} // namespace zvr::app
