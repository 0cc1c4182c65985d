#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zvr::launcher {

enum class Channel : std::uint8_t { stable, experimental };

/// The word in the settings, in feeds and in a feed's address.
std::string_view channel_name(Channel channel);

/// Empty unless `text` is exactly a channel's name.
std::optional<Channel> parse_channel(std::string_view text);

} // namespace zvr::launcher
