#include "updates/check.h"

#include "foundation/launcher_error.h"
#include "updates/documents.h"
#include "updates/fetch.h"
#include "updates/trust.h"

#include <utility>

namespace zvr::launcher {
namespace {

/// The next check goes on where this one stopped.
constexpr int max_new_roots_per_check = 64;

struct RootChain {
    RootDocument current;
    /// The envelopes that led from the built-in root to `current`.
    std::vector<std::string> texts;

    void extend(const std::string& text) {
        const Envelope envelope = parse_envelope(text);
        RootDocument next = accept_next_root(current, envelope);
        // The signatures cover the type and the payload, not the white space around them, nor the other
        // signatures or their order, which anybody may change. Kept in the writer's form with one signature
        // for each key that counted, a root has one text for the signatures that were served, and one padded
        // up to the size of a download cannot crowd the trust state out of its own file. Anybody may also
        // drop the signatures beyond what the thresholds need, so a root may be stored with fewer than
        // another check kept; the merge of two checks' chains looks only at what the keys signed.
        texts.push_back(write_envelope(counted_part_of_next_root(current, next, envelope)));
        current = std::move(next);
    }
};

RootChain replay_stored_roots(const RootDocument& built_in, const std::vector<std::string>& stored) {
    RootChain chain{built_in, {}};
    for (const std::string& text : stored) {
        try {
            chain.extend(text);
        } catch (const LauncherError&) {
            // No fault of the service: a newer launcher may carry a later root. The rest is fetched again.
            break;
        }
    }
    return chain;
}

void fetch_newer_roots(RootChain& chain, HttpClient& client, const UpdateService& service,
                       ProgressSink& sink) {
    for (int count = 0; count < max_new_roots_per_check; ++count) {
        const auto url = service.base_address + "root/" + std::to_string(chain.current.version + 1) + ".json";
        const auto text = fetch_optional(client, url, max_update_document_size, sink);
        if (!text) return;
        chain.extend(*text);
    }
}

Envelope fetch_feed(Channel channel, HttpClient& client, const UpdateService& service, ProgressSink& sink) {
    const auto url = service.base_address + std::string(channel_name(channel)) + ".json";
    return parse_envelope(fetch(client, url, max_update_document_size, sink));
}

} // namespace

UpdateCheck check_for_updates(const std::filesystem::path& installation_folder, HttpClient& client,
                              const UpdateService& service, Channel channel, std::int64_t now,
                              ProgressSink& sink) {
    sink.step("Checking for updates", 0, Cancellable::yes);
    const TrustState loaded = load_trust(installation_folder);

    RootChain chain = replay_stored_roots(service.root, loaded.roots);
    fetch_newer_roots(chain, client, service, sink);
    AcceptedFeed accepted = accept_feed(fetch_feed(channel, client, service, sink), chain.current, channel,
                                        loaded.mark_of(channel), now);

    TrustState learnt = loaded;
    learnt.roots = std::move(chain.texts);
    learnt.mark_of(channel) = accepted.mark;
    save_learnt_trust(installation_folder, loaded, learnt);
    return {.channel = accepted.feed.channel,
            .version = accepted.feed.version,
            .generated = accepted.feed.generated,
            .expires = accepted.feed.expires,
            .releases = std::move(accepted.feed.releases),
            .expired = accepted.expired,
            .checked_at = now};
}

} // namespace zvr::launcher
