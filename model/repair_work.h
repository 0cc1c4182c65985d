#pragma once

#include "installation/repair.h"
#include "model/log.h"
#include "model/model.h"

#include <filesystem>
#include <optional>

namespace zvr::launcher {

struct RepairRequest {
    /// Its record may be lost.
    std::filesystem::path root;
    std::optional<Originals> originals;
    /// Where lost packages are looked for.
    Channel channel = Channel::stable;
};

struct RepairOutcome {
    Installation installation;
    RepairResult result;
};

/// The job thread's side of a repair: restores what it can from this computer, then fetches lost packages
/// from the update service, all under the install lock. Trouble with the service is logged and leaves the
/// versions concerned in `not_repaired`; every other failure is thrown.
RepairOutcome run_repair(const Model::Config& config, const RepairRequest& request, LogFile& log,
                         ProgressSink& sink);

} // namespace zvr::launcher
