#pragma once

#include "foundation/bytes.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace zvr::app {

/// One expected file of the older game. The views point at text that lives as long as the program.
struct OriginalFile {
    /// Stored in exactly this spelling; in a source the letter case may differ.
    std::string_view name;
    std::uint64_t size = 0;
    std::string_view sha256;
};

// The supported edition. Its digests are settings of the build.
extern const OriginalFile original_data_file;
extern const OriginalFile original_program_file;

/// A larger file is not read as a program file at all.
inline constexpr std::uint64_t max_program_bytes = 16 * MiB;

/// Whether the bytes have the size and the digest of the supported program file.
bool is_supported_program(ByteView bytes);

/// False too for a file that cannot be read.
bool is_supported_program_file(const std::filesystem::path& file);

} // namespace zvr::app
