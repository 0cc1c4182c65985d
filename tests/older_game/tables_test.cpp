/*
 * Checks the tables, textures and meshes that are read from fixed places in the program file.
 * Readers that take a file refuse any program but the supported one, while the parsers beneath
 * them work on plain bytes and can be given damaged input. Good values are compared with the
 * formulas behind the sample, and bad ones with an exact error that names the spot. Most limits
 * are tested on both sides.
 */
#include "foundation/sha256.h"
#include "older_game/game_data/debris_meshes.h"
#include "older_game/game_data/tables.h"
#include "older_game/game_data/textures.h"
#include "tests/older_game/fixtures.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

// The expected values follow from the formulas in tools/sample_disc/game_tables.py.
namespace zvr::app {
namespace {

using namespace zvr::test;
using testing::ElementsAre;
using enum TableError::Code;
using enum ImageError::Code;

// The two textures lie back to back: 16 bytes of header, 16 colours of 4 bytes and 64 x 16 pixels
// make 1104, the distance between these positions.
constexpr std::size_t small_texture_at = 397432;
constexpr std::size_t large_texture_at = 398536;

// Turns success into an empty value, so a test that expects an error fails cleanly instead of
// asking a good result for its error.
template <class Value, class Error> std::optional<Error> error_of(const std::expected<Value, Error>& result) {
    if (result) return std::nullopt;
    return result.error();
}

TEST(CheckedSlice, ComesOnlyOutOfTheSupportedProgramFile) {
    EXPECT_EQ(read_checked_slice(sample_program_file(), 0, 2).value(), (Bytes{'M', 'Z'}));
    EXPECT_EQ(read_checked_slice(sample_program_file(), 511999, 1).value().size(), 1U);
    EXPECT_EQ(error_of(read_checked_slice(sample_program_file(), 511999, 2)), TableError{wrong_length});
    // In 64 bits, 2 + UINT64_MAX wraps to 1 and would seem to lie inside the file.
    EXPECT_EQ(error_of(read_checked_slice(sample_program_file(), 2, UINT64_MAX)), TableError{wrong_length});

    const TempFolder temp;
    const auto file = temp / "Brimholt.exe";
    EXPECT_EQ(error_of(read_smoke_table(file)), TableError{cannot_open});

    // The last byte belongs to none of the tables read below, yet each reader must refuse the file
    // and report its hash.
    const Bytes changed = patched(sample_program(), {{511999, 1}});
    write_bytes(file, changed);
    const TableError unsupported{unsupported_program, sha256_hex(changed)};
    EXPECT_EQ(error_of(read_driver_names(file)), unsupported);
    EXPECT_EQ(error_of(read_wheel_texture(file)), unsupported);
    EXPECT_EQ(error_of(read_smoke_table(file)), unsupported);
    EXPECT_EQ(error_of(read_weapon_palettes(file)), unsupported);

    // Above 128 MiB the error is about reading, no longer about an unsupported program, so no hash
    // comes with it.
    std::filesystem::resize_file(file, 128 * MiB + 1);
    EXPECT_EQ(error_of(read_smoke_table(file)), TableError{cannot_read});
}

TEST(DriverNames, ComeOutInReverseOrder) {
    // The name stored at position n ends up at 63 - n: the one numbered 38 is at 25.
    const DriverNames names = read_driver_names(sample_program_file()).value();
    EXPECT_EQ(names[63], "Test Driver 00");
    EXPECT_EQ(names[25], "Test Driver 38");
    EXPECT_EQ(names[0], "Driver 63");
}

TEST(DriverNames, AreShortPrintableAndFillTheTableExactly) {
    using namespace std::string_literals;
    // Adds the given bytes after 63 good names. As the order is reversed, the last stored name
    // comes out at index 0.
    const auto parse_with_last = [](const std::string& last) {
        std::string table;
        for (int i = 0; i < 63; ++i)
            table += "abc\0"s;
        return parse_driver_names(bytes_of(table + last));
    };
    // Nineteen letters and the zero make 20 bytes and need no padding. In the next line the name
    // is padded to 8 bytes, and the padding may hold anything.
    EXPECT_EQ(parse_with_last(std::string(19, '~') + '\0').value()[0], std::string(19, '~'));
    EXPECT_EQ(parse_with_last("four\0\xFF\t\0"s).value()[0], "four");

    // In turn: 20 letters, an empty name, a tab, two bytes outside printable ASCII, no closing
    // zero, padding cut off, four bytes too many, and no last name at all.
    for (const std::string& last : {std::string(20, 'a') + "\0..."s, "\0..."s, "a\t\0."s, "a\x7F\0."s,
                                    "a\xE4\0."s, "abcd"s, "ab\0"s, "abc\0...."s, ""s})
        EXPECT_EQ(error_of(parse_with_last(last)), TableError{bad_content}) << last;
}

TEST(SmokeAndWeaponTables, AreReadFromTheirPlaces) {
    const SmokeTable smoke = read_smoke_table(sample_program_file()).value();
    // The second term makes the rows of 256 differ: entry 256 is 1, where 7 * n alone would give
    // 0.
    for (std::size_t n = 0; n < smoke.size(); ++n)
        ASSERT_EQ(smoke[n], (7 * n + n / 256) % 256) << n;

    // The stored shades count 0, 1, 2 and so on, the stored levels 0, 3, 6.
    const auto [shades, levels] = read_weapon_palettes(sample_program_file()).value();
    // The chosen places lie on both sides of a step: 8 turns to 7 between 28 and 29, and 1 turns
    // to 0 between 227 and 228.
    EXPECT_THAT(
        (std::array{shades[0], shades[28], shades[29], shades[227], shades[228], shades[255], shades[1023]}),
        ElementsAre(8, 8, 7, 1, 0, 0, 8));
    // Stored 6 still gives 0 and stored 9 gives 1. Place 85 holds 3 * 85 = 255, the largest byte,
    // and gives 30.
    EXPECT_THAT((std::array{levels[0], levels[2], levels[3], levels[85], levels[1022]}),
                ElementsAre(0, 0, 1, 30, 30));
}

// The height enters every expected value, so one texture cannot pass for the other. With 16 rows
// the mask is 4095, colour 3 is 0xFF040003 and pixel 64 is (64 + 1 + 4) % 16 = 5.
template <class Texture> void expect_sample_texture(const Texture& texture, std::uint32_t height_log2) {
    EXPECT_EQ(texture.width, 64U);
    EXPECT_EQ(texture.height, 1U << height_log2);
    EXPECT_EQ(texture.mask, (256U << height_log2) - 1);
    ASSERT_EQ(texture.palette.size(), 16U);
    for (std::uint32_t n = 0; n < 16; ++n)
        ASSERT_EQ(texture.palette[n], 0xFF000000 | height_log2 << 16 | n);
    ASSERT_EQ(texture.pixels.size(), 64U << height_log2);
    for (std::size_t n = 0; n < texture.pixels.size(); ++n)
        ASSERT_EQ(texture.pixels[n], (n + n / 64 + height_log2) % 16) << n;
}

TEST(Textures, AreReadFromTheirPlaces) {
    // The program ends right behind the texture, so a reader that wanted one byte more would fail.
    expect_sample_texture(read_texture_64x16(cut_to(sample_program(), large_texture_at)).value(), 4);
    expect_sample_texture(read_texture_64x32(cut_to(sample_program(), 400664)).value(), 5);
    expect_sample_texture(read_wheel_texture(sample_program_file()).value(), 4);
}

TEST(Textures, AreRefusedWhenCutOffOrWithAnotherHeaderOrAPixelWithoutColour) {
    // The first number in each error is the base-2 logarithm of the height, 5 for 32 rows. Each
    // header field is spoiled alone; 4095 would be right for the texture of 16 rows. Position
    // 400663 is the last pixel, number 2047, and 16 is the first value without a colour.
    const std::pair<Bytes, ImageError> cases[] = {
        {{}, {texture_cut_off, 5}},
        {cut_to(sample_program(), 400663), {texture_cut_off, 5}},
        {patched(sample_program(), {{large_texture_at, 5}}), {bad_texture_header, 5}},
        {patched(sample_program(), {{large_texture_at + 4, 4}}), {bad_texture_header, 5}},
        {patched(sample_program(), {{large_texture_at + 8, 4095, 4}}), {bad_texture_header, 5}},
        {patched(sample_program(), {{large_texture_at + 12, 17}}), {bad_texture_header, 5}},
        {patched(sample_program(), {{400663, 16}}), {pixel_out_of_range, 5, 2047}},
    };
    for (const auto& [program, error] : cases)
        EXPECT_EQ(error_of(read_texture_64x32(program)), error);

    // One byte more than the texture has. The wheel parser wants the exact length, so surplus is
    // refused as well.
    const Bytes wheel_and_more = read_checked_slice(sample_program_file(), small_texture_at, 1105).value();
    EXPECT_EQ(error_of(parse_wheel_texture(wheel_and_more)), TableError{wrong_length});
    EXPECT_EQ(error_of(parse_wheel_texture(patched(cut_to(wheel_and_more, 1104), {{1103, 16}}))),
              TableError{bad_content});
}

TEST(TexturePool, JoinsTheColoursOfSoundTexturesAndRefusesAllOthers) {
    const PaletteTexture sound{
        .width = 2, .height = 1, .mask = 7, .palette_size = 2, .pixels = {0, 1}, .palette = {10, 20}};
    using Fault = void (*)(PaletteTexture&);
    // An emptied texture, more rows than pixels, a mask other than 2 * 1 * 4 - 1 = 7, a colour
    // count that does not fit the palette, and a pixel beyond the two colours.
    const Fault faults[] = {
        [](PaletteTexture& texture) { texture = {}; },
        [](PaletteTexture& texture) { texture.height = 2; },
        [](PaletteTexture& texture) { texture.mask = 8; },
        [](PaletteTexture& texture) { texture.palette_size = 3; },
        [](PaletteTexture& texture) { texture.pixels[1] = 2; },
    };
    TexturePool pool;
    EXPECT_TRUE(pool.add(PaletteTexture(sound)));
    for (const Fault spoil : faults) {
        PaletteTexture texture = sound;
        spoil(texture);
        EXPECT_FALSE(pool.add(std::move(texture)));
    }
    // Added after the refusals, this copy shows that they left nothing behind: its colours start
    // at 2.
    EXPECT_TRUE(pool.add(PaletteTexture(sound)));

    EXPECT_THAT(pool.colours, ElementsAre(10, 20, 10, 20));
    ASSERT_EQ(pool.textures.size(), 2U);
    EXPECT_EQ(pool.textures[1].palette_base, 2U);
    // Pixels keep their own numbers and need palette_base added to find a colour in the pool. The
    // palette itself is emptied, as its colours now lie there.
    EXPECT_EQ(pool.textures[1].pixels, sound.pixels);
    EXPECT_TRUE(pool.textures[1].palette.empty());
}

TEST(DebrisMeshes, AreReadFromTheirPlaces) {
    const DebrisMeshes meshes = read_debris_meshes(sample_program()).value();
    std::vector<std::array<std::uint64_t, 5>> summaries;
    // The last vertex and face show that each mesh was read to its end. Vertex n of mesh 8 has z =
    // 8000 + 3 * n + 2, so the sixth has 8017.
    for (const DebrisMesh& mesh : meshes)
        summaries.push_back({mesh.id, mesh.vertices.size(), mesh.faces.size(), mesh.vertices.back().z,
                             mesh.faces.back().words[3]});
    EXPECT_THAT(summaries,
                ElementsAre(ElementsAre(5, 42, 47, 5125, 0x05002E03),
                            ElementsAre(6, 48, 47, 6143, 0x06002E03),
                            ElementsAre(7, 52, 53, 7155, 0x07003403), ElementsAre(8, 6, 7, 8017, 0x08000603),
                            ElementsAre(9, 42, 39, 9125, 0x09002603)));

    // Position 3 holds the mesh with id 8. Each word of a face joins the id, the face number and
    // the place of the word.
    EXPECT_EQ(meshes[3].vertices[1], (MeshVertex{8003, 8004, 8005}));
    EXPECT_EQ(
        meshes[3].faces[1],
        (MeshFace{{1, 2, 3, 4}, {0x08000100, 0x08000101, 0x08000102, 0x08000103}, {65, 129, 193}, 4, 9}));
    // A triangle has 0xFFFF in place of a fourth corner.
    EXPECT_THAT(meshes[3].faces[2].corners, ElementsAre(2, 3, 4, 0xFFFF));
}

TEST(DebrisMeshes, NameTheMeshAndTheFaceAtFault) {
    // Of the mesh at position 3, which has six vertices and is the last in the file.
    constexpr std::size_t triangle = 0x63A70 + 2 * 34;
    constexpr std::size_t quadrilateral = triangle + 34;
    // A face takes 34 bytes, with 16-bit corners at its start and their count at 30. The six
    // vertices are numbered 0 to 5, so corner 6 is the first one refused. The last case has two
    // faults and shows that the count is checked before the corners. Errors name the mesh by its
    // position, not its id.
    const std::pair<Bytes, ImageError> cases[] = {
        {{}, {mesh_cut_off, 0}},
        {cut_to(sample_program(), 0x63A70 + 7 * 34 - 1), {mesh_cut_off, 3}},
        {patched(sample_program(), {{triangle + 4, 6}}), {corner_out_of_range, 3, 2}},
        {patched(sample_program(), {{quadrilateral + 6, 6}}), {corner_out_of_range, 3, 3}},
        {patched(sample_program(), {{triangle + 30, 2}}), {bad_corner_count, 3, 2}},
        {patched(sample_program(), {{triangle + 30, 5}, {triangle, 99}}), {bad_corner_count, 3, 2}},
    };
    for (const auto& [program, error] : cases)
        EXPECT_EQ(error_of(read_debris_meshes(program)), error);
}

} // namespace
} // namespace zvr::app
