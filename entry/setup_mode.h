#pragma once

#include "installation/package.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zvr::entry {

/// Unpacks the launcher among `packages` into a temporary folder and runs it to its end as the setup of the
/// program `own`. Returns the exit code for that program, or throws when the setup window never opened. The
/// folder is gone either way.
int run_setup(const std::filesystem::path& own, const std::vector<launcher::PackageLocation>& packages,
              std::vector<std::string> arguments);

} // namespace zvr::entry
