/*
 * Checks how the signed envelope, the root and the feed are read, written, signed and refused.
 * Fixture text from a separate signer is the sound input, and the writers must reproduce it byte
 * for byte. The refusal tests spoil one member of sound JSON through with_member and compare the
 * complete failure. The expiry test passes sample_feed through signed_feed to accept_feed, where
 * the root supplies the second of two expiry times.
 */
#include "foundation/json.h"
#include "foundation/sha256.h"
#include "tests/support/update_server.h"
#include "tests/updates/refusals.h"
#include "updates/envelope.h"
#include "updates/feed.h"
#include "updates/root.h"

#include <gmock/gmock.h>

namespace zvr::launcher {
namespace {

using nlohmann::json;
using test::failure_of;
using test::unverified;

/// As signed_documents.py derives it.
KeySeed seed_of(std::string_view key_name) {
    // A name gives the same seed on each run, so signing as "root" here repeats the signature that
    // the fixture already carries.
    return sha256(bytes_of(key_name));
}

Envelope fixture_envelope() {
    return parse_envelope(test::fixture_root_text());
}

/// One member of a sound document replaced, and why that makes it unreadable.
struct Spoiled {
    // A JSON pointer such as "/keys/0"; the empty pointer replaces the whole document.
    const char* member;
    json value;
    std::string reason;
};

// Works on a copy, so the caller's sound document serves the next case too. A pointer one past the
// end of an array appends: "/roles/feed/keys/1" adds a second key.
std::string with_member(json document, const char* member, const json& value) {
    document[json::json_pointer(member)] = value;
    return document.dump();
}

// Some values sit exactly on a limit: 512 MiB and 20'000 characters of notes are accepted, one
// more of either is refused. Others, such as 5 GiB, would not survive a 32-bit field.
FeedDocument sample_feed() {
    Release game;
    game.version = "1.2.0";
    game.target = "windows-x86_64";
    game.url = "releases/game.zip";
    game.size = 512 * MiB;
    game.sha256 = std::string(64, 'a');
    game.installed_size = 5 * GiB;
    game.min_launcher = "0.3.0";
    game.date = "2026-01-02";
    // Copied before the profile, LAN and revocation fields are set, so the launcher keeps their
    // defaults. Both releases share a version and target, and count as different because their
    // components differ.
    Release launcher = game;
    launcher.component = Component::launcher;
    launcher.notes = std::string(20'000, 'n');
    game.profile_schema = 3;
    game.lan_rules = 4;
    game.lan_protocol = 5;
    game.revoked = "Zu früh.";
    return {Channel::stable, 1ULL << 40, 1'000, 2'000, {game, launcher}};
}

Envelope signed_feed(const FeedDocument& feed) {
    Envelope envelope{"feed", write_feed(feed), {}};
    envelope.sign(seed_of("feed"));
    return envelope;
}

TEST(Writers, GiveTheSameBytesAsAnIndependentSigner) {
    Envelope envelope{"root", write_root(parse_root(fixture_envelope().payload)), {}};
    envelope.sign(seed_of("root"));
    EXPECT_EQ(write_envelope(envelope), test::fixture_root_text());
}

TEST(Envelope, SigningAgainReplacesThatKeysSignatureOnly) {
    Envelope envelope = fixture_envelope();
    envelope.sign(seed_of("feed"));
    const auto before = envelope.signatures;
    envelope.sign(seed_of("root"));
    // The list was root, then feed. Signing as root again drops the old entry and appends the new
    // one, giving feed, then root. The comparison relies on signing being deterministic.
    EXPECT_THAT(envelope.signatures, testing::ElementsAre(before[1], before[0]));
}

TEST(Envelope, PassesOverSignaturesThatDoNotCount) {
    Envelope envelope = fixture_envelope();
    const RootDocument root = parse_root(envelope.payload);
    const auto good = envelope.signatures[0];
    Bytes too_long = good.sig;
    too_long.push_back(0);
    // In order: one byte too long, empty, made over the bare payload, and filed under an unknown
    // key. The third shows that the signed message is not just the payload.
    envelope.signatures = {{good.key_id, too_long},
                           {good.key_id, {}},
                           {good.key_id, sign_message(seed_of("root"), bytes_of(envelope.payload))},
                           {"unknown", good.sig}};
    EXPECT_FALSE(envelope.verify(root, root.root_role));

    // Bad entries ahead of a good one do not spoil it. Changing the type does, although payload
    // and signature stay the same.
    envelope.signatures.push_back(good);
    EXPECT_TRUE(envelope.verify(root, root.root_role));
    envelope.type = "feed";
    EXPECT_FALSE(envelope.verify(root, root.root_role));
}

TEST(Envelope, RefusesAFaultyForm) {
    const json sound = json::parse(test::fixture_root_text());
    const json& signature = sound["signatures"][0];
    // Sixteen entries are the limit, and parsing does not mind that they are copies of one
    // signature.
    EXPECT_EQ(parse_envelope(with_member(sound, "/signatures", json(16, signature))).signatures.size(), 16U);

    for (const auto& [member, value, reason] : std::vector<Spoiled>{
             {"", json::array(), "missing field \"type\""},
             {"/payload", "AAA\nAAAA", "invalid base64"},
             {"/signatures", json(17, signature), "invalid signature list"},
             {"/signatures", nullptr, "invalid signature list"},
             {"/signatures/0/sig", 1, "field \"sig\" is not text"},
         }) {
        const std::string text = with_member(sound, member, value);
        EXPECT_EQ(failure_of([&] { parse_envelope(text); }), unverified("envelope: " + reason));
    }
}

TEST(Root, RefusesAFaultyDocument) {
    const json sound = json::parse(fixture_envelope().payload);
    const json& feed_key = sound["roles"]["feed"]["keys"][0];
    // A null key list is reported through the first role that finds its key missing, not as a
    // faulty list. A threshold must lie between 1 and the number of keys in the role: the feed
    // role has one key, so 2 could not be reached.
    for (const auto& [member, value, reason] : std::vector<Spoiled>{
             {"/version", 0, "invalid version or purpose"},
             {"/purpose", "Production", "invalid version or purpose"},
             {"/expires", "2026-02-30T00:00:00Z", "field \"expires\" is not a time"},
             {"/keys/0", std::string(64, 'A'), "invalid key"},
             {"/keys/0", std::string(63, 'a'), "invalid key"},
             {"/keys", nullptr, "role names an unknown or repeated key"},
             {"/roles/feed/keys/1", feed_key, "role names an unknown or repeated key"},
             {"/roles/root/threshold", 0, "impossible signature threshold"},
             {"/roles/feed/threshold", 2, "impossible signature threshold"},
             {"/roles", json::object(), "missing field \"root\""},
         }) {
        const std::string text = with_member(sound, member, value);
        EXPECT_EQ(failure_of([&] { parse_root(text); }), unverified("root: " + reason));
    }
}

TEST(Feed, ReadsBackWhatWasWrittenWithDefaultsForALauncher) {
    const std::string text = write_feed(sample_feed());
    EXPECT_EQ(parse_feed(text), sample_feed());
    const json launcher = json::parse(text)["releases"][1];
    for (const char* member : {"profile_schema", "lan_rules", "lan_protocol", "revoked"})
        EXPECT_FALSE(launcher.contains(member)) << member;
}

TEST(Feed, OneFaultRefusesAllOfIt) {
    const json sound = json::parse(write_feed(sample_feed()));
    const json& game = sound["releases"][0];
    // The count is checked before the entries: 1001 copies fail on length, while 1000 pass that
    // check and fail as duplicates. The "../packages/" case has 12 + 52 = 64 characters, the right
    // length for a hash, so it must be refused for its characters. The cases under "/releases/1"
    // leave the game sound, and the feed is refused all the same.
    for (const auto& [member, value, reason] : std::vector<Spoiled>{
             {"/format", 2, "unsupported format or channel"},
             {"/channel", "Stable", "unsupported format or channel"},
             {"/generated", "yesterday", "field \"generated\" is not a time"},
             {"/releases", json::object(), "invalid release list"},
             {"/releases", json(1001, game), "invalid release list"},
             {"/releases", json(1000, game), "release listed twice: 1.2.0"},
             {"/releases/1/component", "editor", "unknown component or channel"},
             {"/releases/1/channel", "experimental", "invalid release 1.2.0"},
             {"/releases/1/version", "v1.2.0", "invalid release v1.2.0"},
             {"/releases/1/min_launcher", "0.3", "invalid release 1.2.0"},
             {"/releases/1/size", 0, "invalid release 1.2.0"},
             {"/releases/1/size", 512 * MiB + 1, "invalid release 1.2.0"},
             {"/releases/1/notes", std::string(20'001, 'n'), "invalid release 1.2.0"},
             {"/releases/1/notes", nullptr, "field \"notes\" is not text"},
             {"/releases/1/sha256", std::string(63, 'a'), "invalid release 1.2.0"},
             {"/releases/1/sha256", std::string(64, 'A'), "invalid release 1.2.0"},
             {"/releases/1/sha256", "../packages/" + std::string(52, 'a'), "invalid release 1.2.0"},
         }) {
        const std::string text = with_member(sound, member, value);
        EXPECT_EQ(failure_of([&] { parse_feed(text); }), unverified("feed: " + reason)) << member;
    }
}

TEST(Feed, ExpiresAtItsOwnTimeOrItsRootsWhicheverIsFirst) {
    RootDocument root = parse_root(fixture_envelope().payload);
    const Envelope envelope = signed_feed(sample_feed());
    // Holds root by reference, so the change to root.expires below reaches the later calls.
    const auto expired_at = [&](std::int64_t now) {
        return accept_feed(envelope, root, Channel::stable, {}, now).expired;
    };
    // The moment of expiry already counts as expired. The feed's 2'000 decides until the root is
    // given the earlier 1'500.
    EXPECT_FALSE(expired_at(1'999));
    EXPECT_TRUE(expired_at(2'000));
    root.expires = 1'500;
    EXPECT_FALSE(expired_at(1'499));
    EXPECT_TRUE(expired_at(1'500));
}

} // namespace
} // namespace zvr::launcher
