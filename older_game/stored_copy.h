#pragma once

#include "foundation/installation_paths.h"
#include "foundation/progress.h"
#include "older_game/rules.h"

#include <cstdint>

// The checks of an installation's own copy of the two files. They only read; any thread may call.
namespace zvr::launcher {

enum class DataState : std::uint8_t {
    intact,
    /// Nothing is there, or nothing can be learnt about it.
    missing,
    /// A link, a folder, or a file of another size or content.
    damaged,
};

struct OriginalsState {
    DataState data = DataState::intact;
    DataState program = DataState::intact;

    bool intact() const { return data == DataState::intact && program == DataState::intact; }
    bool operator==(const OriginalsState&) const = default;
};

/// Judges by kind and size, without reading either file. Never throws for what it finds on disk.
OriginalsState quick_check(const DataRules& rules, const app::InstallationPaths& paths);

/// Also hashes each file that passes the quick check. Throws Cancelled, or FileError for a file that
/// cannot be read.
OriginalsState full_check(const DataRules& rules, const app::InstallationPaths& paths, ProgressSink& sink);

} // namespace zvr::launcher
