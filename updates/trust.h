#pragma once

#include "updates/channel.h"
#include "updates/feed.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zvr::launcher {

/// What an installation remembers of the update service. All its launcher versions share it.
struct TrustState {
    /// The envelopes of the roots accepted after the built-in one, in order, each as `write_envelope` gives
    /// it, with one signature for each key that counted, in the order of key ids. A root that was served with
    /// fewer signatures than another check saw is stored with fewer, so two texts may hold one root.
    std::vector<std::string> roots;
    FeedMark stable;
    FeedMark experimental;

    FeedMark& mark_of(Channel channel) { return channel == Channel::stable ? stable : experimental; }
    const FeedMark& mark_of(Channel channel) const {
        return channel == Channel::stable ? stable : experimental;
    }

    bool operator==(const TrustState&) const = default;
};

std::filesystem::path trust_path(const std::filesystem::path& installation_folder);

/// The empty state when the file is missing or has any fault; never a part of it.
TrustState load_trust(const std::filesystem::path& installation_folder);

/// Throws FileError, or LauncherError through `throw_unverified` for a state too large for `load_trust`, and
/// leaves the file as it was.
void save_trust(const std::filesystem::path& installation_folder, const TrustState& state);

/// Stores what a check learnt since it loaded `loaded`, on top of what another check may have stored
/// meanwhile: a mark that the other moved further, and a chain of roots that it extended, are kept, so
/// nothing accepted goes back. Roots are told apart by what their keys signed, not by their signatures; a
/// text that is no envelope is only itself. Writes nothing when the file already says it all. Throws as
/// `save_trust`.
void save_learnt_trust(const std::filesystem::path& installation_folder, const TrustState& loaded,
                       const TrustState& learnt);

} // namespace zvr::launcher
