/*
 * Tests update checks against a real local service, and the trust state that they leave on disk. A
 * test publishes signed roots and feeds, runs a check and then looks at its result, at the paths
 * requested or at the stored trust. The tests of refusals first let one good check through, so
 * that there is a state to protect. Those of overlapping checks hold back the answer for a feed,
 * which fixes the order in which the checks load and save. The last tests work on the trust file
 * directly, with no service.
 */
#include "foundation/sha256.h"
#include "tests/updates/online.h"
#include "tests/updates/refusals.h"
#include "updates/check.h"
#include "updates/documents.h"
#include "updates/keys.h"
#include "updates/trust.h"

#include <gmock/gmock.h>
#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <set>
#include <thread>

namespace zvr::launcher {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using namespace test;

/// A braced list of two texts would otherwise become a member of an object.
template <class... Names> json keys(Names... names) {
    // With no names this gives an empty array, which publishes a document without signatures, not
    // one with the usual signer.
    return json::array({names...});
}

// Successive checks share the fixture's folder, so what one accepts binds the next, as in a single
// installation.
class CheckForUpdates : public OnlineTest {
protected:
    UpdateCheck check(Channel channel = Channel::stable) { return check_in(folder.path(), channel); }

    std::string trust_text() { return read_text(trust_path(folder.path())); }

    std::vector<std::string> requested_paths() { return requested(&UpdateServer::Request::path); }

    /// With a client and a sink of its own, as the update check and a repair each have.
    std::future<UpdateCheck> check_on_a_thread_of_its_own(Channel channel) {
        // A future from `std::launch::async` waits for its thread when destroyed, so the thread is
        // done with `this` before the test ends. An exception of the check comes out of `get`.
        return std::async(std::launch::async, [this, channel] {
            const auto own_client = make_http_client(service.test_build);
            ProgressSink own_sink;
            return check_for_updates(folder.path(), *own_client, service, channel, now, own_sink);
        });
    }

    /// What was asked for by the time every one of `paths` was, or 30 s have passed.
    std::set<std::string> wait_until_asked_for(const std::set<std::string>& paths) {
        // Grows over the polls, so a path seen once still counts when a later look no longer
        // reports it.
        std::set<std::string> asked;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // `includes` needs both ranges sorted, which a `std::set` is.
        while (!std::ranges::includes(asked, paths) && std::chrono::steady_clock::now() < deadline) {
            for (std::string& path : requested_paths())
                asked.insert(std::move(path));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return asked;
    }

    /// A stable check waits for its feed, and so has fetched its roots, while an experimental check runs from
    /// start to end after `meanwhile`.
    void while_a_stable_check_waits(const std::function<void()>& meanwhile) {
        // Drops what earlier checks asked for; an old request for `stable.json` would otherwise
        // end the wait below too early.
        server.take_requests();
        server.misbehave("stable.json", {Fault{{"hold", true}}});
        auto stable = check_on_a_thread_of_its_own(Channel::stable);
        // A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_TRUE(wait_until_asked_for({"stable.json"}).contains("stable.json"));
        meanwhile();
        check(Channel::experimental);
        // Let go only after the experimental check has saved. The stable check thus saves last,
        // with a trust state that it loaded before, and would undo the other's work if it simply
        // overwrote the file.
        server.let_go();
        stable.get();
    }

    /// How a check fails, which must leave the trust state alone.
    Failure refusal() {
        // Needs a trust file, since `read_text` throws without one: run a good check first.
        // Comparing the text also catches a rewrite that means the same.
        const std::string before = trust_text();
        Failure failure = failure_of([&] { check(); });
        EXPECT_EQ(trust_text(), before);
        return failure;
    }
};

TEST_F(CheckForUpdates, RemembersEachChannelsFeedAndWritesOnlyWhatChanged) {
    // The mark holds the digest of the payload alone, not of the envelope with its signatures.
    const std::string digest =
        sha256_hex(bytes_of(parse_envelope(server.publish_feed({{"version", 7}})).payload));
    const UpdateCheck result = check();
    EXPECT_EQ(result.version, 7U);
    EXPECT_EQ(result.checked_at, now);
    EXPECT_FALSE(result.expired);
    // No root is stored yet, so the check asks for the successor of the built-in first one. Its
    // absence ends the chain without an error, and the feed comes next.
    EXPECT_THAT(requested_paths(), ElementsAre("root/2.json", "stable.json"));
    const std::string expected = R"({
 "experimental": {
  "sha256": "",
  "version": 0
 },
 "roots": [],
 "stable": {
  "sha256": ")" + digest + R"(",
  "version": 7
 }
})";
    EXPECT_EQ(trust_text(), expected);

    // The extra line feed changes the text but not its meaning. It survives only if a check that
    // learns nothing new leaves the file unwritten.
    write_text(trust_path(folder.path()), expected + "\n");
    check();
    EXPECT_EQ(trust_text(), expected + "\n");

    server.publish_feed({{"channel", "experimental"}, {"version", 3}});
    EXPECT_EQ(check(Channel::experimental).channel, Channel::experimental);
    EXPECT_EQ(load_trust(folder.path()).experimental.version, 3U);
    EXPECT_EQ(load_trust(folder.path()).stable, (FeedMark{7, digest}));
}

// Two distinct feed keys must sign here. `one` twice is still one key, `stranger` is unknown to
// the root, and `root` has a role for roots, not for feeds; so the rows reach at most one of the
// two signatures needed.
TEST_F(CheckForUpdates, RefusesAFeedThatTooFewOfTheRightKeysSigned) {
    server.publish_root(2, {{"feed_keys", keys("one", "two")}, {"feed_threshold", 2}});
    server.publish_feed({{"signers", keys("one", "two")}});
    check();

    // "feed" is the key that the second root has retired.
    for (const json& signers : {keys(), keys("one"), keys("one", "one"), keys("one", "stranger"),
                                keys("one", "root"), keys("one", "feed")}) {
        server.publish_feed({{"signers", signers}});
        EXPECT_EQ(refusal(), unverified("the feed is not signed by a trusted key")) << signers;
    }
}

TEST_F(CheckForUpdates, ARetiredFeedKeyStaysRetiredWhenTheServiceHidesTheRotation) {
    server.publish_root(2, {{"feed_keys", keys("new")}});
    server.publish_feed({{"signers", keys("new")}});
    check();

    // The stored root 2 goes on counting although the service no longer offers it, so a feed
    // signed by the first root's key finds no trust.
    server.remove("root/2.json");
    server.publish_feed({{"signers", keys("feed")}});
    EXPECT_EQ(refusal(), unverified("the feed is not signed by a trusted key"));
}

TEST_F(CheckForUpdates, RefusesAFeedThatWasChangedReplayedOrSwapped) {
    const std::string older = server.publish_feed({{"version", 4}});
    const std::string twin = server.publish_feed({{"version", 5}, {"expires", "2998-01-01T00:00:00Z"}});
    const std::string experimental = server.publish_feed({{"channel", "experimental"}, {"version", 6}});
    // Published last for the stable channel, so this version 5 is the one that the check below
    // accepts; `twin` has the same version but another expiry.
    Envelope changed = parse_envelope(server.publish_feed({{"version", 5}}));
    // The 12 characters `"version": 5` give way to as many, and the signatures stay those of the
    // old payload.
    changed.payload.replace(changed.payload.find("\"version\": 5"), 12, "\"version\": 9");
    check();

    // Apart from the first, the rows are soundly signed, so something other than a signature must
    // refuse them. The experimental feed has version 6, above the accepted 5, which leaves its
    // channel as the reason.
    for (const auto& [text, reason] : std::vector<std::pair<std::string, std::string>>{
             {write_envelope(changed), "the feed is not signed by a trusted key"},
             {older, "the feed is older than one already accepted"},
             {twin, "two different feeds carry the same version"},
             {experimental, "the feed belongs to another channel"},
             {fixture_root_text(), "not a feed document"},
         }) {
        server.put("stable.json", text);
        EXPECT_EQ(refusal(), unverified(reason));
    }
}

TEST_F(CheckForUpdates, RefusesARootThatDoesNotFollowTheLast) {
    const std::string feed = server.publish_feed();
    check();

    server.put("root/2.json", feed);
    EXPECT_EQ(refusal(), unverified("not a root document"));
    // Root 1 is the last accepted, so the document at `root/2.json` must carry version 2: 1
    // repeats the last one and 3 skips one.
    for (const std::uint32_t version : {1U, 3U}) {
        server.publish_root(version, {{"at_version", 2}});
        EXPECT_EQ(refusal(), unverified("the root version does not follow"));
    }
    server.publish_root(2, {{"purpose", "production"}});
    EXPECT_EQ(refusal(), unverified("the root changed its purpose"));
    // A change of root keys needs signatures from both sides. Here the old key `root` is missing;
    // in the next case the new key `new` is.
    server.publish_root(2, {{"root_keys", keys("new")}, {"signers", keys("new", "feed")}});
    EXPECT_EQ(refusal(), unverified("the new root is not signed by the old"));
    server.publish_root(2, {{"root_keys", keys("new")}, {"signers", keys("root")}});
    EXPECT_EQ(refusal(), unverified("the new root is not signed by its own keys"));
}

TEST_F(CheckForUpdates, AServiceInTroubleIsUnreachableAndEvenAGoodRootIsNotKept) {
    server.publish_feed();
    check();
    // This root is sound, but the check goes on to ask for root 3 and then for the feed. As those
    // fail, `refusal` expects root 2 not to be stored either.
    server.publish_root(2);

    server.misbehave("root/3.json", {Fault{{"status", 500}}});
    EXPECT_EQ(refusal(), unreachable(server.address() + "root/3.json answered 500"));
    // A missing root only ends the chain, whereas a missing feed fails the check. The second fault
    // is for the refusal after that.
    server.misbehave("stable.json", {Fault{{"status", 404}}, Fault{{"endless", true}}});
    EXPECT_EQ(refusal(), unreachable(server.address() + "stable.json answered 404"));
    // The words are libcurl's when it is the first to notice.
    EXPECT_EQ(refusal().text, unreachable("").text);
}

TEST_F(CheckForUpdates, AnExpiredRootMarksTheFeedButStillVouchesForItsSuccessor) {
    server.publish_feed();
    server.publish_root(2, {{"expires", "2020-01-01T00:00:00Z"}});
    // The feed itself has not run out: the last root's expiry is enough to mark the result. Below,
    // root 3 clears the mark, and then the feed's own expiry sets it again.
    EXPECT_TRUE(check().expired);
    server.publish_root(3);
    EXPECT_FALSE(check().expired);
    server.publish_feed({{"expires", "2020-01-01T00:00:00Z"}});
    EXPECT_TRUE(check().expired);
}

TEST_F(CheckForUpdates, FetchesAgainFromTheFirstStoredRootThatNoLongerVerifies) {
    server.publish_feed();
    // Braces evaluate from left to right, so root 2 is published before root 3.
    const std::vector roots{server.publish_root(2), server.publish_root(3)};
    check();
    TrustState trust = load_trust(folder.path());
    ASSERT_EQ(trust.roots, roots);
    // A root's place in the list gives its version: the spoiled text stands for root 3, and the
    // sound root 3 now stands in the place of root 4.
    trust.roots = {roots[0], "spoiled", roots[1]};
    save_trust(folder.path(), trust);
    server.take_requests();

    check();
    // Root 2 still verifies and is not fetched. From the spoiled place on the stored list is
    // dropped, sound entries too, so the check asks for 3 and then for 4, which does not exist.
    EXPECT_THAT(requested_paths(), ElementsAre("root/3.json", "root/4.json", "stable.json"));
    EXPECT_EQ(load_trust(folder.path()).roots, roots);

    // Also when nothing takes its place.
    server.remove("root/3.json");
    // Root 3 can no longer be fetched, so the check ends with root 2 and must also cut the spoiled
    // entry from the file.
    trust.roots = {roots[0], "spoiled"};
    save_trust(folder.path(), trust);
    check();
    EXPECT_EQ(load_trust(folder.path()).roots, std::vector{roots[0]});
}

/// `root` grown to the size of the largest download by what its signatures do not cover.
using Growth = std::function<std::string(const std::string& root)>;

// JSON allows white space after the document, so the padded text still parses to the same root.
std::string padded(const std::string& root) {
    // Each line feed would take two bytes in the file.
    return root + std::string(max_update_document_size - root.size(), '\n');
}

/// With one more signature, which `spoil` fills up.
std::string with_junk_signature(const std::string& root,
                                const std::function<void(Envelope::Signature&, std::size_t room)>& spoil) {
    Envelope envelope = parse_envelope(root);
    envelope.signatures.push_back(envelope.signatures.front());
    // The room is measured after the copy has been added, so it already allows for the copy's own
    // text.
    spoil(envelope.signatures.back(), max_update_document_size - write_envelope(envelope).size());
    return write_envelope(envelope);
}

std::string with_long_signature(const std::string& root) {
    return with_junk_signature(root, [](Envelope::Signature& junk, std::size_t room) {
        // Base64 writes 3 bytes as 4 characters: a room of 1003 gives 1003 / 4 * 3 = 750 more
        // bytes, which take 1000 characters and leave 3 free. Adding a multiple of 3 keeps the
        // padding as it was.
        junk.sig.resize(junk.sig.size() + (room / 4 * 3));
    });
}

std::string with_long_key_id(const std::string& root) {
    // A character of the key id takes one byte, so this fills the room exactly.
    return with_junk_signature(
        root, [](Envelope::Signature& junk, std::size_t room) { junk.key_id += std::string(room, 'f'); });
}

TEST_F(CheckForUpdates, ARootGrownToTheSizeOfADownloadDoesNotCrowdOutTheMarks) {
    server.publish_feed({{"version", 5}});
    check();
    // Root 3 hands the root role to a new key, so both its signatures count.
    const std::vector<std::pair<UpdateServer::Details, Growth>> rows{
        {{}, padded},
        {{{"root_keys", keys("new")}, {"signers", keys("root", "new")}}, with_long_signature},
        {{{"root_keys", keys("new")}, {"signers", keys("new")}}, with_long_key_id},
    };
    std::vector<std::string> roots;
    for (const auto& [details, grow] : rows) {
        // `roots` holds those published so far, so the three rows make versions 2, 3 and 4.
        const auto version = static_cast<std::uint32_t>(roots.size() + 2);
        roots.push_back(server.publish_root(version, details));
        const std::string grown = grow(roots.back());
        // At most 3 bytes may stay free, the rest of the division by 4. A text above the limit
        // fails as well, since the unsigned difference wraps round to a huge number.
        ASSERT_LE(max_update_document_size - grown.size(), 3U);
        server.put("root/" + std::to_string(version) + ".json", grown);
        check();
    }
    // The file holds the roots as published, not as served: the padding and the junk signatures
    // are gone.
    EXPECT_EQ(load_trust(folder.path()).roots, roots);

    // Storing version 6 shows that there is still room for the marks. Version 4 is refused only
    // because a mark outlived the grown roots.
    server.publish_feed({{"version", 6}});
    EXPECT_EQ(check().version, 6U);
    server.publish_feed({{"version", 4}});
    EXPECT_EQ(refusal(), unverified("the feed is older than one already accepted"));
}

TEST_F(CheckForUpdates, TakesALongChainInSeveralGoes) {
    server.publish_feed();
    // Versions 2 to 66 are 65 roots, one more than the 64 that a single check takes.
    for (std::uint32_t version = 2; version <= 66; ++version)
        server.publish_root(version);
    check();
    EXPECT_EQ(load_trust(folder.path()).roots.size(), 64U);
    server.take_requests();

    check();
    // The first check stopped at root 65, so this one starts at 66, finds no 67 and goes on to the
    // feed.
    EXPECT_THAT(requested_paths(), ElementsAre("root/66.json", "root/67.json", "stable.json"));
}

TEST_F(CheckForUpdates, TwoChecksAtOnceBothKeepWhatTheyAccepted) {
    server.publish_feed({{"version", 7}});
    server.publish_feed({{"channel", "experimental"}, {"version", 3}});
    // With both feeds held, both checks have loaded the empty state before either saves. If the
    // later one wrote its own state as a whole, the other channel's mark would be lost.
    for (const char* feed : {"stable.json", "experimental.json"})
        server.misbehave(feed, {Fault{{"hold", true}}});

    auto stable = check_on_a_thread_of_its_own(Channel::stable);
    auto experimental = check_on_a_thread_of_its_own(Channel::experimental);
    // A check asks for its feed only once it has loaded the trust state.
    const auto asked = wait_until_asked_for({"stable.json", "experimental.json"});
    server.let_go();
    // A set is sorted and has no repeats, so `root/2.json` appears once although both checks ask
    // for it.
    EXPECT_THAT(asked, ElementsAre("experimental.json", "root/2.json", "stable.json"));
    stable.get();
    experimental.get();

    const TrustState trust = load_trust(folder.path());
    EXPECT_EQ(trust.stable.version, 7U);
    EXPECT_EQ(trust.experimental.version, 3U);
}

/// As anybody on the way can serve a root.
std::string with_a_signature_repeated(const std::string& root) {
    Envelope envelope = parse_envelope(root);
    envelope.signatures.push_back(envelope.signatures.front());
    return write_envelope(envelope);
}

/// A sound signature by the named key that differs from the one signing gives, as a signer that picks its
/// nonce at random would make it.
Bytes another_signature(std::string_view key_name, std::string_view message) {
    using Scalar = std::array<std::uint8_t, crypto_core_ed25519_SCALARBYTES>;
    using Wide = std::array<std::uint8_t, crypto_hash_sha512_BYTES>;
    // The test keys are derived from their names: the SHA-256 digest of the name is the Ed25519
    // seed.
    const KeySeed seed = sha256(bytes_of(key_name));
    const PublicKey public_key = public_key_from_seed(seed);

    Wide expanded{};
    crypto_hash_sha512(expanded.data(), seed.data(), seed.size());
    // The reduction below takes 64 bytes, so the 32 bytes of the secret scalar go into the lower
    // half and the upper half stays zero.
    Wide clamped{};
    std::copy_n(expanded.begin(), 32, clamped.begin());
    // Ed25519's clamping: it clears the lowest three bits and the highest, and sets the one below
    // that, so a last byte of 0 becomes 64 and one of 255 becomes 127. It must come before the
    // reduction, or the scalar would not match the public key.
    clamped[0] &= 248;
    clamped[31] = static_cast<std::uint8_t>((clamped[31] & 127) | 64);
    Scalar secret{}, nonce{}, challenge{}, product{}, s{};
    crypto_core_ed25519_scalar_reduce(secret.data(), clamped.data());
    // Ordinary signing derives the nonce from the seed and the message, and so gives the same
    // signature each time; a random one gives another that is just as valid.
    crypto_core_ed25519_scalar_random(nonce.data());
    Bytes signature(crypto_sign_ed25519_BYTES);
    // This point is the first half of the signature. A clamping variant would change the nonce
    // here but not in the sum below, and the signature would not verify.
    crypto_scalarmult_ed25519_base_noclamp(signature.data(), nonce.data());

    crypto_hash_sha512_state state;
    crypto_hash_sha512_init(&state);
    // The verifier hashes the nonce point, the public key and the message in this order, so the
    // order must not change.
    crypto_hash_sha512_update(&state, signature.data(), 32);
    crypto_hash_sha512_update(&state, public_key.data(), public_key.size());
    crypto_hash_sha512_update(&state, bytes_of(message).data(), message.size());
    Wide hash{};
    crypto_hash_sha512_final(&state, hash.data());
    crypto_core_ed25519_scalar_reduce(challenge.data(), hash.data());
    // The second half is s = nonce + challenge * secret, modulo the order of the group.
    crypto_core_ed25519_scalar_mul(product.data(), challenge.data(), secret.data());
    crypto_core_ed25519_scalar_add(s.data(), nonce.data(), product.data());
    std::ranges::copy(s, signature.begin() + 32);
    return signature;
}

TEST_F(CheckForUpdates, StoresARootInOneFormWhateverTheOrderAndRepeatsOfItsSignatures) {
    server.publish_feed();
    // Both keys count, and the service signs in the order of their key ids.
    const std::string plain =
        server.publish_root(2, {{"root_keys", keys("new")}, {"signers", keys("root", "new")}});
    const Envelope envelope = parse_envelope(plain);
    const Envelope::Signature by_root = envelope.signatures.front();
    const Envelope::Signature again_by_root{by_root.key_id,
                                            another_signature("root", envelope.pre_authentication())};
    // If this signature were not valid, a check would drop it as junk, and the last two rows would
    // not test the choice between two sound ones.
    ASSERT_TRUE(is_valid_signature(public_key_from_seed(sha256(bytes_of("root"))),
                                   bytes_of(envelope.pre_authentication()), again_by_root.sig));
    ASSERT_NE(again_by_root, by_root);
    // Keeps the payload and replaces the signatures, so that what is served differs only in their
    // order and number.
    const auto signed_so = [&](std::vector<Envelope::Signature> signatures) {
        Envelope served = envelope;
        served.signatures = std::move(signatures);
        return write_envelope(served);
    };
    const Envelope::Signature by_new = envelope.signatures.back();
    // Of two signatures by one key, the lower one is kept.
    const std::string with_the_lower =
        signed_so({std::min(by_root, again_by_root, [](auto& a, auto& b) { return a.sig < b.sig; }), by_new});

    // The first three rows only reorder or repeat the two signatures, so the published text must
    // come out. The last two bring two sound signatures by `root`, of which the stored form keeps
    // one, whichever was served first.
    const std::vector<std::pair<std::string, std::string>> rows{
        {signed_so({by_new, by_root}), plain},
        {signed_so({by_root, by_new, by_root}), plain},
        {signed_so({by_new, by_root, by_new, by_root}), plain},
        {signed_so({again_by_root, by_root, by_new}), with_the_lower},
        {signed_so({by_root, by_new, again_by_root}), with_the_lower},
    };
    for (const auto& [served, stored] : rows) {
        // Without this the root stored by the previous row would count, and the check would ask
        // for root 3 instead of fetching root 2 again.
        save_trust(folder.path(), {});
        server.put("root/2.json", served);
        check();
        EXPECT_EQ(load_trust(folder.path()).roots, std::vector{stored}) << served;
    }
}

TEST_F(CheckForUpdates, OfTwoOverlappingChecksTheLongerChainOfRootsIsStored) {
    server.publish_feed({{"version", 7}});
    server.publish_feed({{"channel", "experimental"}, {"version", 3}});
    const std::vector roots{server.publish_root(2), server.publish_root(3)};

    // The experimental check stores only root 2.
    while_a_stable_check_waits([&] { server.remove("root/3.json"); });
    // The stable check had fetched roots 2 and 3 before the removal and saves last, so its longer
    // chain replaces the shorter one.
    EXPECT_EQ(load_trust(folder.path()).roots, roots);

    // The experimental check stores root 4 that the stable one never saw.
    std::string newer;
    while_a_stable_check_waits([&] { newer = server.publish_root(4); });
    const TrustState trust = load_trust(folder.path());
    // Now the check that saves last has the shorter chain, roots 2 and 3, and must leave root 4 in
    // place.
    EXPECT_EQ(trust.roots, (std::vector{roots[0], roots[1], newer}));
    EXPECT_EQ(trust.stable.version, 7U);
    EXPECT_EQ(trust.experimental.version, 3U);

    // The stable check is served root 5 in another form than the experimental one, which then also stores 6.
    const std::string fifth = server.publish_root(5);
    // The repeated signature is dropped before storing, so both checks hold the same text for root
    // 5. Were it kept, the stable check's chain would seem to differ at root 5, and saving it
    // would cut off root 6.
    server.put("root/5.json", with_a_signature_repeated(fifth));
    std::string sixth;
    while_a_stable_check_waits([&] {
        server.put("root/5.json", fifth);
        sixth = server.publish_root(6);
    });
    EXPECT_EQ(load_trust(folder.path()).roots, (std::vector{roots[0], roots[1], newer, fifth, sixth}));
}

TEST_F(CheckForUpdates, ARootServedWithFewerSignaturesDoesNotCutALongerChain) {
    server.publish_feed();
    server.publish_feed({{"channel", "experimental"}});
    const std::string second = server.publish_root(2);
    // Either of root 3's keys is enough for it, and the old root key for root 2.
    const auto root_3_signed_by = [&](const json& signers) {
        return server.publish_root(3, {{"root_keys", keys("root", "new")}, {"signers", signers}});
    };
    // The stable check fetches this form of root 3 and then waits, while the experimental one gets
    // the same root with both signatures, and root 4 too.
    const std::string scant = root_3_signed_by(keys("root"));

    std::string whole;
    std::string fourth;
    while_a_stable_check_waits([&] {
        whole = root_3_signed_by(keys("root", "new"));
        fourth = server.publish_root(4, {{"root_keys", keys("new")}, {"signers", keys("root", "new")}});
    });
    // The stable check saves last with root 2 and the scant root 3. As their payloads are those of
    // the stored roots, the stored chain stays, with its fuller signatures and root 4.
    EXPECT_EQ(load_trust(folder.path()).roots, (std::vector{second, whole, fourth}));
}

TEST(TrustState, AnyFaultInTheFileEmptiesAllOfIt) {
    const TempFolder folder;
    // The quotes and the line feed in the root make the round trip test the escaping as well.
    const TrustState state{{"a \"root\"\n"}, {1, "first"}, {2, "second"}};
    save_trust(folder.path(), state);
    ASSERT_EQ(load_trust(folder.path()), state);

    const json sound = json::parse(read_text(trust_path(folder.path())));
    for (const char* member : {"/roots/0", "/stable", "/experimental/sha256"}) {
        json spoiled = sound;
        // A number stands where a text or an object belongs. One such member must also cost the
        // sound ones, so that a state is never half read.
        spoiled[json::json_pointer(member)] = 5;
        write_text(trust_path(folder.path()), spoiled.dump());
        EXPECT_EQ(load_trust(folder.path()), TrustState{}) << member;
    }

    // Nor is a state written that could not be read back.
    save_trust(folder.path(), state);
    const std::string before = read_text(trust_path(folder.path()));
    // A single root of the largest download size leaves no space for the rest of the file.
    const TrustState too_large{{std::string(max_update_document_size, 'r')}, {}, {}};
    EXPECT_EQ(failure_of([&] { save_trust(folder.path(), too_large); }),
              unverified("the accepted roots do not fit in trust.json"));
    // The refusal comes before the file is touched, so the earlier state can still be read.
    EXPECT_EQ(read_text(trust_path(folder.path())), before);
}

TEST(TrustState, AStoredChainIsKeptWhenItBeginsWithTheSameSignedRoots) {
    const TempFolder folder;
    // Nothing here verifies the signatures.
    const auto root = [](const char* payload, const std::vector<std::string>& signers) {
        // The payload is no real root document; the signatures are 64 bytes of the key's first
        // letter, so `one` gives 64 times `o`. Equal names thus give equal signatures.
        Envelope envelope{"root", payload, {}};
        for (const std::string& key : signers)
            envelope.signatures.push_back({key, Bytes(64, static_cast<std::uint8_t>(key.front()))});
        return write_envelope(envelope);
    };
    const std::string whole = root("third", {"one", "two"});
    const std::string scant = root("third", {"two"});
    const std::string other = root("another third", {"one", "two"});
    struct Row {
        std::vector<std::string> stored, learnt, merged;
    };
    // In the first row the learnt root has the stored payload and fewer signatures, so the stored
    // chain stays whole. In the second the payload differs and the learnt chain wins. Texts that
    // are no envelopes can only be compared as they are: the same text keeps the stored chain,
    // another replaces it.
    const std::vector<Row> rows{
        {{whole, "fourth"}, {scant}, {whole, "fourth"}},
        {{other, "fourth"}, {scant}, {scant}},
        {{"spoiled", "fourth"}, {"spoiled"}, {"spoiled", "fourth"}},
        {{"spoiled", "fourth"}, {"spoilt"}, {"spoilt"}},
    };
    for (const auto& [stored, learnt, merged] : rows) {
        // Writes the stored chain afresh for each row, so no row sees the merged result of the one
        // before.
        save_trust(folder.path(), {stored, {}, {}});
        save_learnt_trust(folder.path(), {}, {learnt, {}, {}});
        EXPECT_EQ(load_trust(folder.path()).roots, merged) << learnt.front();
    }
}

} // namespace
} // namespace zvr::launcher
