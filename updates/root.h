#pragma once

#include "updates/envelope.h"
#include "updates/keys.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A root says which keys may sign feeds and the next root. Every refusal goes through `throw_unverified`.
// Nothing here looks at the clock: an expired root must still be able to vouch for its successor.
namespace zvr::launcher {

enum class RootPurpose : std::uint8_t {
    production,
    /// Keys that anybody may know. Only a test build accepts them.
    fixture,
};

struct Role {
    /// Key ids, each once, all of them in the document's key map.
    std::vector<std::string> keys;
    /// How many of them must sign.
    std::uint32_t threshold = 1;

    nlohmann::json to_json() const;

    bool operator==(const Role&) const = default;
};

struct RootDocument {
    std::uint32_t version = 0;
    RootPurpose purpose = RootPurpose::production;
    std::int64_t expires = 0;
    /// By key id.
    std::map<std::string, PublicKey> keys;
    Role root_role;
    Role feed_role;

    bool operator==(const RootDocument&) const = default;
};

RootDocument parse_root(std::string_view payload);

/// The role `name` ("root" or "feed") of a root's JSON, whose keys must already be in the key map of `root`.
/// Throws std::runtime_error or the JSON library's own error, which `parse_root` turns into a refusal.
Role parse_role(const nlohmann::json& document, const RootDocument& root, const char* name);

std::string write_root(const RootDocument& root);

/// The root that trust starts from. It may have any version, and must be signed by its own root role.
RootDocument accept_first_root(const Envelope& envelope, bool allow_fixture);

/// The successor of `current`: one version higher, of the same purpose, and signed by the root roles of both.
RootDocument accept_next_root(const RootDocument& current, const Envelope& envelope);

/// `envelope`, which `accept_next_root` accepted as `next`, with one signature for each key that counted
/// there, in the order of key ids. The signatures cover neither each other nor their order, so this is one
/// form for the signatures that were served, whatever their order and repeats; a root served with fewer
/// of them has fewer here. It is bounded by the payload, which the keys chose, and is accepted again in the
/// same way.
Envelope counted_part_of_next_root(const RootDocument& current, const RootDocument& next, Envelope envelope);

} // namespace zvr::launcher
