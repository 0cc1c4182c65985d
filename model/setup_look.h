#pragma once

#include "installation/destination.h"
#include "older_game/originals.h"
#include "older_game/rules.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// A look judges the source and the destination that the player chose for the setup. It may have to wake a
// drive, so the Model runs it on a thread of its own. A problem is a text in the result, never an exception.
namespace zvr::launcher {

struct SetupLook {
    std::optional<Originals> originals;
    /// Where the files were found, or else the place that was looked at.
    std::filesystem::path source;
    std::string source_problem;

    std::optional<Destination> destination;
    std::string destination_problem;
    /// The destination holds its own copy of the older game's files, so that no source is needed.
    bool originals_in_place = false;

    /// In bytes, for a new installation.
    std::uint64_t space_needed = 0;
    bool setup_finished = false;

    bool allows_install() const { return destination && (originals || originals_in_place); }
};

struct LookRequest {
    std::optional<std::filesystem::path> source;
    std::optional<std::filesystem::path> destination;

    bool operator==(const LookRequest&) const = default;
};

/// Judges `folder` against the source and the space needed that `result` already holds.
void check_destination(const DataRules& rules, SetupLook& result, const std::filesystem::path& folder);

/// Brings `result` up to date with `request`. A new source has the known destination judged again.
void take_look(const DataRules& rules, SetupLook& result, const LookRequest& request);

} // namespace zvr::launcher
