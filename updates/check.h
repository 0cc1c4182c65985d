#pragma once

#include "foundation/progress.h"
#include "updates/channel.h"
#include "updates/feed.h"
#include "updates/http_client.h"
#include "updates/service.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace zvr::launcher {

/// The feed that a check accepted.
struct UpdateCheck {
    Channel channel = Channel::stable;
    std::uint64_t version = 0;
    std::int64_t generated = 0;
    std::int64_t expires = 0;
    std::vector<Release> releases;
    /// The feed or its root was out of date at `checked_at`. Nothing may be installed from it.
    bool expired = false;
    std::int64_t checked_at = 0;
};

/// Follows the chain of roots, accepts the channel's feed and remembers both in the trust state, which a
/// failed check leaves as it was. Needs no lock. Throws LauncherError (offline or damaged), FileError or
/// Cancelled.
UpdateCheck check_for_updates(const std::filesystem::path& installation_folder, HttpClient& client,
                              const UpdateService& service, Channel channel, std::int64_t now,
                              ProgressSink& sink);

} // namespace zvr::launcher
