/*
 * Takes tables from fixed offsets in the program file and turns them into the forms the game uses.
 * The functions that take a path go through `read_checked_slice`, which loads the file, compares
 * its SHA-256 and copies out one range; only then are the bytes interpreted. The parsing and
 * converting functions work on bytes alone and know nothing of the digest. Failures travel as
 * `TableError` values, and the first one ends the work.
 */
#include "older_game/game_data/tables.h"

#include "foundation/binary_fields.h"
#include "foundation/platform/file.h"
#include "foundation/sha256.h"
#include "foundation/text.h"
#include "older_game/game_data/original_files.h"

#include <algorithm>
#include <ranges>

namespace zvr::app {

namespace fs = std::filesystem;

namespace {

using enum TableError::Code;

// The file is held in memory as a whole for hashing, so this also bounds the allocation.
constexpr std::uint64_t max_hashed_bytes = 128 * MiB;

constexpr std::uint64_t weapon_palettes_at = 409'676;
constexpr std::uint64_t smoke_table_at = 411'724;
constexpr std::uint64_t driver_names_at = 450'088;
constexpr std::uint64_t driver_names_bytes = 924;

constexpr std::size_t max_name_length = 19;
// Each stored name, with its closing zero, is padded to a multiple of this.
constexpr std::size_t name_alignment = 4;

std::unexpected<TableError> failure(TableError::Code code, std::string detail = {}) {
    return std::unexpected(TableError{code, std::move(detail)});
}

/// The whole file, provided that it holds the range.
std::expected<Bytes, TableError> read_whole_file(const fs::path& file, std::uint64_t offset,
                                                 std::uint64_t length) {
    // Declared outside the `try` so that the handler can tell the cases apart: still null means
    // that opening failed, set means that a later step did.
    std::unique_ptr<ByteReader> reader;
    try {
        reader = platform::open_file(file);
        if (reader->size() > max_hashed_bytes) return failure(cannot_read);
        // Tested before any hashing, so a file too short for the range gives `wrong_length`, not
        // `unsupported_program`.
        if (!range_fits(offset, length, reader->size())) return failure(wrong_length);
        Bytes bytes(reader->size());
        reader->read_at(0, bytes);
        return bytes;
    } catch (const platform::FileError&) {
        return failure(reader ? cannot_read : cannot_open);
    }
}

bool is_driver_name(std::string_view name) {
    return !name.empty() && name.size() <= max_name_length && std::ranges::all_of(name, is_printable_ascii);
}

} // namespace

std::expected<Bytes, TableError> read_checked_slice(const fs::path& file, std::uint64_t offset,
                                                    std::uint64_t length) {
    const auto program = read_whole_file(file, offset, length);
    if (!program) return std::unexpected(program.error());
    // The digest is moved into the error, so the caller can report which file it met instead.
    if (std::string digest = sha256_hex(*program); digest != original_program_file.sha256)
        return failure(unsupported_program, std::move(digest));
    // The range lies inside the file, as `read_whole_file` has already tested it against the size.
    const ByteView slice = ByteView(*program).subspan(offset, length);
    // Copied, because the view points into `program`, which ends with this function.
    return Bytes(slice.begin(), slice.end());
}

std::expected<DriverNames, TableError> read_driver_names(const fs::path& file) {
    const auto slice = read_checked_slice(file, driver_names_at, driver_names_bytes);
    if (!slice) return std::unexpected(slice.error());
    return parse_driver_names(*slice);
}

std::expected<PaletteTexture, TableError> read_wheel_texture(const fs::path& file) {
    const auto slice =
        read_checked_slice(file, texture_64x16_place.offset, texture_64x16_place.block_bytes());
    if (!slice) return std::unexpected(slice.error());
    return parse_wheel_texture(*slice);
}

std::expected<SmokeTable, TableError> read_smoke_table(const fs::path& file) {
    SmokeTable table;
    const auto slice = read_checked_slice(file, smoke_table_at, table.size());
    if (!slice) return std::unexpected(slice.error());
    std::ranges::copy(*slice, table.begin());
    return table;
}

std::expected<WeaponPalettes, TableError> read_weapon_palettes(const fs::path& file) {
    constexpr std::size_t size = WeaponPalettes::table_size;
    // Two tables of 1024 bytes lie back to back, the shades first and the levels after them.
    const auto slice = read_checked_slice(file, weapon_palettes_at, 2 * size);
    if (!slice) return std::unexpected(slice.error());
    WeaponPalettes palettes;
    convert_weapon_palettes(palettes, ByteView(*slice).first<size>(), ByteView(*slice).last<size>());
    return palettes;
}

std::expected<DriverNames, TableError> parse_driver_names(ByteView bytes) {
    const std::string_view table = text_of(bytes);
    DriverNames names;
    std::size_t position = 0;
    // Filled from the back: the first stored name goes to index 63, the last to index 0.
    for (std::string& name : names | std::views::reverse) {
        const std::size_t end = table.find('\0', position);
        // Also reached when the last step went past the end of the table, as a search from there
        // finds nothing.
        if (end == std::string_view::npos) return failure(bad_content);
        name = table.substr(position, end - position);
        if (!is_driver_name(name)) return failure(bad_content);
        // Goes to the next multiple of four after the closing zero. A name at 0 with 3 characters
        // ends at 3, so the next starts at 4; with 4 characters it ends at 4, and the next starts
        // at 8. The padding bytes are not looked at.
        position = (end / name_alignment + 1) * name_alignment;
    }
    // The 64 names must use up the table exactly; bytes left over mean that it is not the expected
    // one.
    if (position != table.size()) return failure(bad_content);
    return names;
}

std::expected<PaletteTexture, TableError> parse_wheel_texture(ByteView bytes) {
    // Stricter than `parse_texture_block`, which accepts more bytes than the block needs.
    if (bytes.size() != texture_64x16_place.block_bytes()) return failure(wrong_length);
    auto texture = parse_texture_block(bytes, texture_64x16_place);
    // The finer reason in the `ImageError` is dropped here.
    if (!texture) return failure(bad_content);
    // `palette_base` stays 0 until a `TexturePool` takes the texture and gives it a place in the
    // shared list.
    return PaletteTexture{.width = texture->width,
                          .height = texture->height,
                          .mask = texture->mask,
                          .palette_size = TexturePlace::colour_count,
                          .pixels = std::move(texture->pixels),
                          .palette = std::move(texture->palette)};
}

void convert_weapon_palettes(WeaponPalettes& out, WeaponPalettes::Stored shades,
                             WeaponPalettes::Stored levels) {
    constexpr int shade_count = 9;
    constexpr int level_count = 31;
    for (std::size_t i = 0; i < WeaponPalettes::table_size; ++i) {
        // Scales 0 to 255 onto nine steps and turns the order round: 0 gives 8, 128 gives 8 - 1152
        // / 256 = 4, and 255 gives 8 - 2295 / 256 = 0. The product must be formed before the
        // division, or every result would be 8.
        out.shades[i] = static_cast<std::uint8_t>(shade_count - 1 - shade_count * shades[i] / 256);
        // Scales onto 31 steps in the stored order: 128 gives 3968 / 256 = 15, and 255 gives 7905
        // / 256 = 30.
        out.levels[i] = static_cast<std::uint8_t>(level_count * levels[i] / 256);
    }
}

SmokeTable default_smoke_table() {
    constexpr std::uint8_t middle_value = 128;
    SmokeTable table;
    table.fill(middle_value);
    return table;
}

} // namespace zvr::app
