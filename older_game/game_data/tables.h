#pragma once

#include "foundation/bytes.h"
#include "older_game/game_data/textures.h"

#include <array>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>

// The tables that lie at fixed places in the supported program file. A reader that takes a path gives a
// table only out of exactly that file, which it reads and hashes anew. Bad content never throws.
namespace zvr::app {

struct TableError {
    enum class Code : std::uint32_t {
        cannot_open,
        cannot_read,
        unsupported_program,
        wrong_length,
        bad_content
    };

    Code code;
    /// For `unsupported_program`, the SHA-256 that the file has.
    std::string detail;

    bool operator==(const TableError&) const = default;
};

/// The computer drivers' names: each 1 to 19 printable ASCII characters.
using DriverNames = std::array<std::string, 64>;

using SmokeTable = std::array<std::uint8_t, 8192>;

struct WeaponPalettes {
    static constexpr std::size_t table_size = 1024;
    using Stored = std::span<const std::uint8_t, table_size>;

    /// From 8 down to 0.
    std::array<std::uint8_t, table_size> shades{};
    /// From 0 to 30.
    std::array<std::uint8_t, table_size> levels{};
};

/// Exactly `length` bytes from `offset`.
std::expected<Bytes, TableError> read_checked_slice(const std::filesystem::path& file, std::uint64_t offset,
                                                    std::uint64_t length);

std::expected<DriverNames, TableError> read_driver_names(const std::filesystem::path& file);
std::expected<PaletteTexture, TableError> read_wheel_texture(const std::filesystem::path& file);
std::expected<SmokeTable, TableError> read_smoke_table(const std::filesystem::path& file);
std::expected<WeaponPalettes, TableError> read_weapon_palettes(const std::filesystem::path& file);

/// The name stored first becomes the last.
std::expected<DriverNames, TableError> parse_driver_names(ByteView bytes);

std::expected<PaletteTexture, TableError> parse_wheel_texture(ByteView bytes);

void convert_weapon_palettes(WeaponPalettes& out, WeaponPalettes::Stored shades,
                             WeaponPalettes::Stored levels);

/// A table of one middle value, for a caller that has no program file to read.
SmokeTable default_smoke_table();

} // namespace zvr::app
