#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Times are seconds since 1970 in memory and YYYY-MM-DDTHH:MM:SSZ in files.
namespace zvr::launcher {

/// Of a time text, the length of YYYY-MM-DD.
inline constexpr std::size_t date_length = 10;

/// By the system's clock, which the player may set back.
std::int64_t seconds_since_1970();

/// Empty unless `text` is a real date and time in exactly that form.
std::optional<std::int64_t> parse_utc_time(std::string_view text);

std::string format_utc_time(std::int64_t seconds);

} // namespace zvr::launcher
