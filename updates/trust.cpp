#include "updates/trust.h"

#include "foundation/launcher_error.h"
#include "foundation/platform/file.h"
#include "updates/documents.h"
#include "updates/envelope.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <variant>

namespace zvr::launcher {
namespace {

using nlohmann::json;

FeedMark read_mark(const json& object) {
    return {field<std::uint64_t>(object, "version"), field<std::string>(object, "sha256")};
}

TrustState read_trust(const json& document) {
    TrustState state;
    for (const json& root : field(document, "roots"))
        state.roots.push_back(root.get<std::string>());
    state.stable = read_mark(field(document, "stable"));
    state.experimental = read_mark(field(document, "experimental"));
    return state;
}

/// Another check of this process may store its own result between the load and the save below.
std::mutex trust_file_mutex;

/// What the keys of a stored root signed. Anybody on the way may drop the signatures beyond what the
/// thresholds need, and a root served so is stored with fewer: its text then differs, but not this.
struct SignedPart {
    std::string type;
    std::string payload;

    bool operator==(const SignedPart&) const = default;
};

/// A text that is no envelope stands only for itself.
using StoredRoot = std::variant<SignedPart, std::string>;

StoredRoot stored_root(const std::string& text) {
    try {
        Envelope envelope = parse_envelope(text);
        return SignedPart{std::move(envelope.type), std::move(envelope.payload)};
    } catch (const LauncherError&) {
        return text;
    }
}

bool same_root(const std::string& one, const std::string& other) {
    return one == other || stored_root(one) == stored_root(other);
}

bool extends(const std::vector<std::string>& chain, const std::vector<std::string>& start) {
    return chain.size() >= start.size() && std::equal(start.begin(), start.end(), chain.begin(), same_root);
}

// Each value is the learnt one, unless another check stored a further one since this check loaded the state.

std::vector<std::string> merged_roots(const std::vector<std::string>& loaded,
                                      const std::vector<std::string>& stored,
                                      const std::vector<std::string>& learnt) {
    return stored != loaded && extends(stored, learnt) ? stored : learnt;
}

FeedMark merged_mark(const FeedMark& loaded, const FeedMark& stored, const FeedMark& learnt) {
    const bool stored_meanwhile = stored != loaded && !stored.sha256.empty();
    return stored_meanwhile && stored.version >= learnt.version ? stored : learnt;
}

} // namespace

std::filesystem::path trust_path(const std::filesystem::path& installation_folder) {
    return installation_folder / "trust.json";
}

TrustState load_trust(const std::filesystem::path& installation_folder) {
    const auto text = platform::read_file(trust_path(installation_folder), max_update_document_size);
    if (!text) return {};
    try {
        return read_trust(parse_json(*text));
    } catch (const std::exception&) {
        // The next check builds the chain again from the built-in root.
        return {};
    }
}

void save_trust(const std::filesystem::path& installation_folder, const TrustState& state) {
    const json document{{"roots", state.roots},
                        {"stable", state.stable.to_json()},
                        {"experimental", state.experimental.to_json()}};
    const std::string text = document_text(document);
    // A file that could not be read back would forget every mark, and with them the refusal of old feeds.
    if (text.size() > max_update_document_size)
        throw_unverified("the accepted roots do not fit in trust.json");
    platform::write_file_atomic(trust_path(installation_folder), text);
}

void save_learnt_trust(const std::filesystem::path& installation_folder, const TrustState& loaded,
                       const TrustState& learnt) {
    const std::scoped_lock lock(trust_file_mutex);
    const TrustState stored = load_trust(installation_folder);
    const TrustState merged{merged_roots(loaded.roots, stored.roots, learnt.roots),
                            merged_mark(loaded.stable, stored.stable, learnt.stable),
                            merged_mark(loaded.experimental, stored.experimental, learnt.experimental)};
    if (merged != stored) save_trust(installation_folder, merged);
}

} // namespace zvr::launcher
