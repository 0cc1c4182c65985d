#pragma once

#include "installation/component.h"
#include "updates/channel.h"
#include "updates/envelope.h"
#include "updates/root.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A feed lists the releases of one channel. Every refusal goes through `throw_unverified`.
namespace zvr::launcher {

struct Release {
    Component component = Component::game;
    std::string version;
    std::string target;
    Channel channel = Channel::stable;
    /// Absolute, or relative to the service's base address. Unchecked until it is used.
    std::string url;
    /// Of the archive.
    std::uint64_t size = 0;
    /// Of the archive. Always 64 lowercase hexadecimal characters, and so safe as a file name.
    std::string sha256;
    std::uint64_t installed_size = 0;
    std::string min_launcher;
    /// The format of the saves that this game version reads and writes.
    std::uint32_t profile_schema = 1;
    std::uint32_t lan_rules = 0;
    std::uint32_t lan_protocol = 0;
    std::string date;
    std::string notes;
    /// Why the release was withdrawn; empty when it was not.
    std::string revoked;

    bool is_withdrawn() const { return !revoked.empty(); }

    bool operator==(const Release&) const = default;
};

struct FeedDocument {
    Channel channel = Channel::stable;
    /// The feed's own sequence number.
    std::uint64_t version = 0;
    std::int64_t generated = 0;
    std::int64_t expires = 0;
    std::vector<Release> releases;

    bool operator==(const FeedDocument&) const = default;
};

/// What is remembered of a channel's last accepted feed, so that no older one is accepted after it.
struct FeedMark {
    std::uint64_t version = 0;
    /// Of the payload; empty before the first feed.
    std::string sha256;

    nlohmann::json to_json() const;

    bool operator==(const FeedMark&) const = default;
};

struct AcceptedFeed {
    FeedDocument feed;
    FeedMark mark;
    /// The feed, or the root that vouches for it, is out of date. Nothing may be installed from it.
    bool expired = false;
};

/// One bad release refuses the whole feed.
FeedDocument parse_feed(std::string_view payload);

std::string write_feed(const FeedDocument& feed);

/// The feed must be signed by the feed role of `root`, belong to `channel`, and not go back behind `last`.
AcceptedFeed accept_feed(const Envelope& envelope, const RootDocument& root, Channel channel,
                         const FeedMark& last, std::int64_t now);

} // namespace zvr::launcher
