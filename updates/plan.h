#pragma once

#include "installation/record.h"
#include "updates/check.h"
#include "updates/feed.h"
#include "updates/service.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Decisions from a check and the record. Nothing here touches a file or the network, or asks whether the
// check has expired: the caller must.
namespace zvr::launcher {

struct UpdatePlan {
    std::optional<Release> launcher;
    std::optional<Release> game;
    /// A sentence for the player; may be empty.
    std::string note;

    bool has_releases() const { return launcher || game; }
};

/// Newest first, withdrawn ones included.
std::vector<Release> releases_for(const UpdateCheck& check, Component component, std::string_view target);

/// The newest one that is not withdrawn, if it is newer than the running launcher.
std::optional<Release> newest_launcher_release(const UpdateCheck& check, const UpdateService& service);

/// The newest launcher and the newest game that it can run, leaving out what has failed here before and the
/// launcher that is active already.
UpdatePlan plan_update(const UpdateCheck& check, const InstallationRecord& record,
                       const UpdateService& service);

/// That game version, with a newer launcher when it needs one. Throws LauncherError when either is not on
/// offer.
UpdatePlan plan_version(const UpdateCheck& check, const InstallationRecord& record,
                        const UpdateService& service, const std::string& version);

/// Copies the feed's withdrawal notes to the versions installed from the same archives. True when that
/// changed the record, which the caller then saves.
bool mark_withdrawn_versions(InstallationRecord& record, const UpdateCheck& check);

} // namespace zvr::launcher
