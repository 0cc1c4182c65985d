#pragma once

#include "foundation/progress.h"
#include "installation/installation.h"
#include "older_game/originals.h"
#include "older_game/rules.h"
#include "older_game/stored_copy.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvr::launcher {

struct DamagedVersion {
    Component component = Component::game;
    std::string version;
    /// The files that are missing or wrong, "manifest.json" last. Empty when only the package is at fault.
    std::vector<std::string> files;
    /// The version can be installed again from its kept package.
    bool package_usable = false;

    bool operator==(const DamagedVersion&) const = default;
};

struct CheckReport {
    OriginalsState originals{};
    bool entry_program_ok = true;
    /// The launcher's before the game's, the active one before the previous one.
    std::vector<DamagedVersion> versions;
};

/// Stands in `RepairResult::not_repaired` for an entry program that could not be placed.
inline constexpr std::string_view start_program_label = "the start program";

struct RepairResult {
    /// The stored copy of the older game's files is not intact, and no source was given.
    bool originals_needed = false;
    /// The `version_label` of each version without a usable package, then possibly `start_program_label`.
    std::vector<std::string> not_repaired;
};

/// Reads every file of the active and previous versions, their packages, the entry program and the stored
/// copy. Changes nothing and needs no lock. Throws Cancelled, and FileError for a package, entry program or
/// stored file that is there but cannot be read.
CheckReport check_installation(const DataRules& rules, const Installation& installation, ProgressSink& sink);

/// Restores what `report` found, from the kept packages and from `source`. The caller holds the install
/// lock. Stops at the first failure; the versions restored by then stay restored and recorded.
RepairResult repair_installation(const DataRules& rules, Installation& installation,
                                 const CheckReport& report, const std::optional<Originals>& source,
                                 const BuildInfoProbe& probe, ProgressSink& sink);

} // namespace zvr::launcher
