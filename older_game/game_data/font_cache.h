#pragma once

#include "foundation/bytes.h"

#include <filesystem>
#include <string_view>

namespace zvr::app {

inline constexpr std::string_view font8_file_name = "GDATA_QXSYSTEMFONT8.bin";
inline constexpr std::string_view font6_file_name = "GDATA_QXSYSTEMFONT6.bin";

/// Makes `file` hold exactly `bytes`, and leaves it untouched when it already does. Throws FileError.
void write_if_changed(const std::filesystem::path& file, ByteView bytes);

/// Writes the program file's two fonts into the folder "cache" of `folder` and returns the path of the
/// 8 font. Without a usable 6 font, none is left in the cache. Without a usable 8 font it throws
/// std::runtime_error and changes nothing. Throws FileError when the cache cannot be written.
std::filesystem::path extract_system_fonts(ByteView program, const std::filesystem::path& folder);

} // namespace zvr::app
