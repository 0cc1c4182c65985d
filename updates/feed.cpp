/*
 * Turns a channel's signed feed into checked release data, and release data back into feed text.
 * `accept_feed` goes from the envelope's type and signatures to the payload, then to the channel
 * and the mark of the last accepted feed. Parsing runs from the document down to the single
 * release, and a throw at any level ends the whole feed. The caller must keep the returned
 * `FeedMark` and hand it in as `last` next time, since nothing here stores it.
 */
#include "updates/feed.h"

#include "foundation/sha256.h"
#include "foundation/utc_time.h"
#include "foundation/version.h"
#include "installation/package.h"
#include "updates/documents.h"

#include <set>
#include <stdexcept>
#include <tuple>

namespace zvr::launcher {
namespace {

using nlohmann::json;

constexpr std::uint32_t feed_format = 1;
constexpr std::size_t max_releases = 1000;
constexpr std::size_t max_notes_bytes = 20'000;

// Checks just the component and channel names, which become enum values here. The other fields
// still have to pass `is_valid_in` before the release is used.
Release read_release(const json& object) {
    const auto component = parse_component(field<std::string>(object, "component"));
    const auto channel = parse_channel(field<std::string>(object, "channel"));
    if (!component || !channel) throw std::runtime_error("unknown component or channel");

    Release release;
    release.component = *component;
    release.channel = *channel;
    release.version = field<std::string>(object, "version");
    release.target = field<std::string>(object, "target");
    release.url = field<std::string>(object, "url");
    release.size = field<std::uint64_t>(object, "size");
    release.sha256 = field<std::string>(object, "sha256");
    release.installed_size = field<std::uint64_t>(object, "installed_size");
    release.min_launcher = field<std::string>(object, "min_launcher");
    // These three may be missing and then keep the defaults of `Release`: 1 for the schema, 0 for
    // both LAN numbers. `release_json` writes them for the game alone, so a launcher release reads
    // back with the defaults.
    release.profile_schema = number_or(object, "profile_schema", release.profile_schema);
    release.lan_rules = number_or(object, "lan_rules", release.lan_rules);
    release.lan_protocol = number_or(object, "lan_protocol", release.lan_protocol);
    release.date = field<std::string>(object, "date");
    release.notes = field_or(object, "notes", "");
    release.revoked = field_or(object, "revoked", "");
    return release;
}

// A stable feed may hold stable releases only, an experimental feed both kinds. A release marked
// experimental therefore fails in a stable feed, while a stable one passes in either.
bool is_valid_in(Channel feed_channel, const Release& release) {
    if (!parse_version(release.version) || !parse_version(release.min_launcher)) return false;
    // The digest becomes the name of the download, so any other text could name a file elsewhere.
    if (!is_sha256_hex(release.sha256)) return false;
    if (release.size == 0 || release.size > max_package_size) return false;
    if (release.notes.size() > max_notes_bytes) return false;
    return feed_channel == Channel::experimental || release.channel == Channel::stable;
}

std::vector<Release> read_releases(const json& list, Channel feed_channel) {
    if (!list.is_array() || list.size() > max_releases) throw std::runtime_error("invalid release list");
    std::vector<Release> releases;
    // The channel is not part of the key, so an experimental feed cannot list game 1.2.0 for one
    // target both as stable and as experimental.
    std::set<std::tuple<Component, std::string, std::string>> seen;
    for (const json& entry : list) {
        Release release = read_release(entry);
        if (!is_valid_in(feed_channel, release))
            throw std::runtime_error("invalid release " + release.version);
        if (!seen.emplace(release.component, release.version, release.target).second)
            throw std::runtime_error("release listed twice: " + release.version);
        releases.push_back(std::move(release));
    }
    return releases;
}

FeedDocument read_feed(const json& document) {
    const auto channel = parse_channel(field<std::string>(document, "channel"));
    if (field<std::uint32_t>(document, "format") != feed_format || !channel)
        throw std::runtime_error("unsupported format or channel");

    FeedDocument feed;
    feed.channel = *channel;
    feed.version = field<std::uint64_t>(document, "version");
    feed.generated = read_time_field(document, "generated");
    feed.expires = read_time_field(document, "expires");
    feed.releases = read_releases(field(document, "releases"), feed.channel);
    return feed;
}

json release_json(const Release& release) {
    json object{{"component", component_name(release.component)},
                {"version", release.version},
                {"target", release.target},
                {"channel", channel_name(release.channel)},
                {"url", release.url},
                {"size", release.size},
                {"sha256", release.sha256},
                {"installed_size", release.installed_size},
                {"min_launcher", release.min_launcher},
                {"date", release.date},
                {"notes", release.notes}};
    if (release.component == Component::game) {
        object["profile_schema"] = release.profile_schema;
        object["lan_rules"] = release.lan_rules;
        object["lan_protocol"] = release.lan_protocol;
    }
    if (release.is_withdrawn()) object["revoked"] = release.revoked;
    return object;
}

// With a last version of 7, version 6 is refused, 8 passes, and 7 passes only with the same
// payload digest, so fetching an unchanged feed again is no error. An empty `last.sha256` means
// there is no earlier payload to compare with.
void refuse_going_back(const FeedMark& mark, const FeedMark& last) {
    if (mark.version < last.version) throw_unverified("the feed is older than one already accepted");
    if (mark.version == last.version && !last.sha256.empty() && mark.sha256 != last.sha256)
        throw_unverified("two different feeds carry the same version");
}

} // namespace

json FeedMark::to_json() const {
    return {{"version", version}, {"sha256", sha256}};
}

FeedDocument parse_feed(std::string_view payload) {
    return read_document("feed", payload, read_feed);
}

std::string write_feed(const FeedDocument& feed) {
    json releases = json::array();
    for (const Release& release : feed.releases)
        releases.push_back(release_json(release));
    return document_text({{"format", feed_format},
                          {"channel", channel_name(feed.channel)},
                          {"version", feed.version},
                          {"generated", format_utc_time(feed.generated)},
                          {"expires", format_utc_time(feed.expires)},
                          {"releases", releases}});
}

AcceptedFeed accept_feed(const Envelope& envelope, const RootDocument& root, Channel channel,
                         const FeedMark& last, std::int64_t now) {
    // Type and signatures are settled before the payload is parsed, so the parser gets no bytes
    // here that the feed role has not signed.
    if (envelope.type != "feed") throw_unverified("not a feed document");
    if (!envelope.verify(root, root.feed_role)) throw_unverified("the feed is not signed by a trusted key");

    AcceptedFeed accepted;
    accepted.feed = parse_feed(envelope.payload);
    // The digest covers the payload exactly as signed, so even a change of spacing under the same
    // version counts as a different feed.
    accepted.mark = {accepted.feed.version, sha256_hex(bytes_of(envelope.payload))};
    // One feed role serves whichever channel is asked for, so a good signature does not show that
    // this is the right channel's feed. `last` belongs to `channel`, so the marks are compared
    // only after this check.
    if (accepted.feed.channel != channel) throw_unverified("the feed belongs to another channel");
    refuse_going_back(accepted.mark, last);
    // The earlier date decides, and its own second already counts as expired: with 1000 and 2000,
    // a `now` of 1000 sets the flag. An expired feed is still returned with its mark, so the
    // caller must heed the flag.
    accepted.expired = now >= accepted.feed.expires || now >= root.expires;
    return accepted;
}

} // namespace zvr::launcher
