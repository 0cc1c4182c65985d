/*
 * Turns a channel into its word and back; the parser compares with channel_name, so both
 * directions share one spelling.
 */
#include "updates/channel.h"

namespace zvr::launcher {

std::string_view channel_name(Channel channel) {
    return channel == Channel::stable ? "stable" : "experimental";
}

std::optional<Channel> parse_channel(std::string_view text) {
    for (const Channel channel : {Channel::stable, Channel::experimental})
        if (text == channel_name(channel)) return channel;
    return std::nullopt;
}

} // namespace zvr::launcher
