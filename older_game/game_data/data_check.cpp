/*
 * Tests whether the game's files yield everything needed at the start, then describes them as
 * JSON. The steps report to require_usable, whose exception ends the check, so the manifest is
 * built only after all of them have passed. The path of the second font is derived from that of
 * the first.
 */
#include "older_game/game_data/data_check.h"

#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "older_game/game_data/debris_meshes.h"
#include "older_game/game_data/original_files.h"
#include "older_game/game_data/pe_resources.h"
#include "older_game/game_data/resource_index.h"
#include "older_game/game_data/system_font.h"
#include "older_game/game_data/tables.h"
#include "older_game/game_data/textures.h"

#include <stdexcept>

namespace zvr::app {

namespace fs = std::filesystem;

namespace {

void check_resource_index(const fs::path& dat) {
    // An unknown size counts as 0 and fails the test below, before any range is read.
    const std::uint64_t size = platform::size_of_file(dat).value_or(0);
    require_usable(size >= resource_index_bytes, "quorbin.dat");
    const Bytes index = platform::read_range(dat, 0, resource_index_bytes);
    require_usable(parse_resource_index(index, size).has_value(), "resource index in quorbin.dat");
}

fs::path font6_beside(const fs::path& font8) {
    std::string name = platform::to_utf8(font8.filename());
    // Only the first 8 of the file name changes: vga8x8.fon would become vga6x8.fon. An 8 in a
    // folder's name plays no part.
    const std::size_t digit = name.find('8');
    require_usable(digit != std::string::npos, "system font");
    name[digit] = '6';
    return font8.parent_path() / platform::from_utf8(name);
}

void check_font(const fs::path& file) {
    const auto bytes = platform::read_file_bytes(file, max_resource_bytes);
    // The test of `bytes` must come first, as there is nothing to look into when it holds no
    // value.
    require_usable(bytes && is_system_font(*bytes), "system fonts");
}

void check_tables(const fs::path& exe) {
    // These bytes serve the debris readers at the end; the other readers are given the path
    // instead.
    const auto program = platform::read_file_bytes(exe, max_program_bytes);
    require_usable(program.has_value(), "Brimholt.exe");
    require_usable(read_wheel_texture(exe).has_value(), "wheel texture");
    require_usable(read_smoke_table(exe).has_value(), "smoke table");
    require_usable(read_weapon_palettes(exe).has_value(), "weapon palettes");
    require_usable(read_driver_names(exe).has_value(), "computer driver names");
    // Three reads share one name, so a missing texture is also reported as debris meshes.
    require_usable(read_debris_meshes(*program) && read_texture_64x32(*program) &&
                       read_texture_64x16(*program),
                   "debris meshes");
}

} // namespace

std::string check_game_data(const GameDataPaths& paths) {
    check_resource_index(paths.dat);
    const fs::path font6 = font6_beside(paths.font8);
    check_font(paths.font8);
    check_font(font6);
    check_tables(paths.exe);

    // The raw literals bring the keys and commas, while json_quote_path supplies the quotes around
    // each value.
    std::string manifest = R"({"dat":)" + json_quote_path(paths.dat);
    manifest += R"(,"executable":)" + json_quote_path(paths.exe);
    manifest += R"(,"font8":)" + json_quote_path(paths.font8);
    manifest += R"(,"font6":)" + json_quote_path(font6);
    return manifest + R"(,"from_executable":["wheel","smoke","weapons","debris","names"]})";
}

void require_usable(bool ok, std::string_view item) {
    if (!ok) throw std::runtime_error("the game data has no usable " + std::string(item));
}

std::string json_quote_path(const fs::path& path) {
    std::string quoted = "\"";
    for (const char c : platform::to_utf8(path)) {
        // Quotes and backslashes get a backslash in front, so D:\Game is written as "D:\\Game".
        if (c == '"' || c == '\\') quoted += '\\';
        // Where char is signed, the bytes of non-ASCII letters in UTF-8 are negative. Without the
        // cast they would be dropped along with the control characters.
        if (static_cast<unsigned char>(c) >= ' ') quoted += c;
    }
    return quoted + '"';
}

} // namespace zvr::app
