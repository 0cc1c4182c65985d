/*
 * Reads, writes and accepts root documents. An envelope goes through root_inside, which checks its
 * type, and parse_root, which checks the form of the payload; only then can signatures be
 * verified, because the keys for that are inside the payload. accept_first_root measures a root
 * against itself, accept_next_root against itself and its predecessor. Until one of these returns,
 * a parsed root is just well-formed data.
 */
#include "updates/root.h"

#include "foundation/sha256.h"
#include "foundation/text.h"
#include "foundation/utc_time.h"
#include "updates/documents.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace zvr::launcher {
namespace {

using nlohmann::json;

std::string_view purpose_name(RootPurpose purpose) {
    return purpose == RootPurpose::fixture ? "fixture" : "production";
}

PublicKey parse_key(const std::string& hex) {
    PublicKey key{};
    if (!is_lowercase_hex(hex, 2 * key.size())) throw std::runtime_error("invalid key");
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char* digits = hex.data() + 2 * i;
        // The result needs no check: the digits were validated above, and two of them give at most
        // 255. "0a" becomes 10.
        std::from_chars(digits, digits + 2, key[i], 16);
    }
    return key;
}

RootDocument read_root(const json& document) {
    RootDocument root;
    root.version = field<std::uint32_t>(document, "version");
    const auto purpose = field<std::string>(document, "purpose");
    // Any other text leaves the default, production, and fails the comparison below: "staging" is
    // not "production", so it is refused.
    if (purpose == purpose_name(RootPurpose::fixture)) root.purpose = RootPurpose::fixture;
    if (root.version == 0 || purpose != purpose_name(root.purpose))
        throw std::runtime_error("invalid version or purpose");

    root.expires = read_time_field(document, "expires");
    for (const json& entry : field(document, "keys")) {
        const PublicKey key = parse_key(entry.get<std::string>());
        // The id is computed from the key, not read, so a document cannot file a key under a
        // foreign id. A repeated key adds nothing.
        root.keys.emplace(key_id(key), key);
    }
    // The roles come after the keys, because parse_role looks each id up in root.keys.
    root.root_role = parse_role(document, root, "root");
    root.feed_role = parse_role(document, root, "feed");
    return root;
}

RootDocument root_inside(const Envelope& envelope) {
    if (envelope.type != "root") throw_unverified("not a root document");
    return parse_root(envelope.payload);
}

// Only the root role of `root` counts here; its feed role gives no right to sign a root.
bool is_signed_by(const RootDocument& root, const Envelope& envelope) {
    return envelope.verify(root, root.root_role);
}

} // namespace

Role parse_role(const json& document, const RootDocument& root, const char* name) {
    const json object = field(field(document, "roles"), name);
    Role role;
    role.threshold = field<std::uint32_t>(object, "threshold");
    for (const json& entry : field(object, "keys")) {
        auto id = entry.get<std::string>();
        // A repeated id would inflate the key count that the threshold is checked against: one key
        // listed twice would pass for two.
        if (!root.keys.contains(id) || std::ranges::count(role.keys, id) > 0)
            throw std::runtime_error("role names an unknown or repeated key");
        role.keys.push_back(std::move(id));
    }
    // A threshold of 0 would accept an envelope without signatures, and one above the number of
    // keys could never be met. Two keys allow 1 or 2.
    if (role.threshold == 0 || role.threshold > role.keys.size())
        throw std::runtime_error("impossible signature threshold");
    return role;
}

json Role::to_json() const {
    return {{"keys", keys}, {"threshold", threshold}};
}

RootDocument parse_root(std::string_view payload) {
    return read_document("root", payload, read_root);
}

// Keys are written without their ids, in the order of the map; read_root computes the ids again.
std::string write_root(const RootDocument& root) {
    json keys = json::array();
    for (const auto& [id, key] : root.keys)
        keys.push_back(to_hex(key));
    const json roles{{"root", root.root_role.to_json()}, {"feed", root.feed_role.to_json()}};
    return document_text({{"version", root.version},
                          {"purpose", purpose_name(root.purpose)},
                          {"expires", format_utc_time(root.expires)},
                          {"keys", keys},
                          {"roles", roles}});
}

RootDocument accept_first_root(const Envelope& envelope, bool allow_fixture) {
    RootDocument root = root_inside(envelope);
    if (root.purpose == RootPurpose::fixture && !allow_fixture)
        throw_unverified("fixture keys in a production launcher");
    // This shows that the root is consistent with its own keys, not that they are the right ones:
    // that rests on where the caller got the envelope.
    if (!is_signed_by(root, envelope)) throw_unverified("the root is not signed by its own keys");
    return root;
}

RootDocument accept_next_root(const RootDocument& current, const Envelope& envelope) {
    RootDocument next = root_inside(envelope);
    // No version can be skipped: from 3, version 5 is accepted only after 4. At the largest
    // version the sum wraps to 0, which read_root refuses, so such a root has no successor.
    if (next.version != current.version + 1) throw_unverified("the root version does not follow");
    if (next.purpose != current.purpose) throw_unverified("the root changed its purpose");
    // The old keys authorise the change, and the new ones show that their holders can sign, so
    // that the chain can go on from here.
    if (!is_signed_by(current, envelope)) throw_unverified("the new root is not signed by the old");
    if (!is_signed_by(next, envelope)) throw_unverified("the new root is not signed by its own keys");
    return next;
}

Envelope counted_part_of_next_root(const RootDocument& current, const RootDocument& next, Envelope envelope) {
    // Keyed by key id, so in that order. Of two signatures by one key, the lower is kept, whichever came
    // first.
    std::map<std::string, Envelope::Signature> one_for_each_key;
    const auto keep = [&](const std::vector<Envelope::Signature>& counted) {
        for (const Envelope::Signature& signature : counted) {
            const auto [kept, added] = one_for_each_key.try_emplace(signature.key_id, signature);
            // A key in both root roles can turn up twice, with different signatures. Keeping the
            // lower makes the result independent of the order in which they came.
            if (!added && signature.sig < kept->second.sig) kept->second = signature;
        }
    };
    keep(envelope.signatures_for(current, current.root_role));
    keep(envelope.signatures_for(next, next.root_role));
    // Cleared only after both calls above have read the signatures. Type and payload stay
    // untouched, so what was signed is the same.
    envelope.signatures.clear();
    for (auto& [id, signature] : one_for_each_key)
        envelope.signatures.push_back(std::move(signature));
    return envelope;
}

} // namespace zvr::launcher
