#pragma once

#include "foundation/platform/lock.h"

#include <chrono>
#include <filesystem>
#include <optional>

// A user has one launcher at a time: the one that holds launcher.lock in the user data folder. A second start
// leaves the file launcher.raise there, which the first takes away as it comes forward.
namespace zvr::launcher {

/// The lock, to be held for the launcher's whole life; empty when a running launcher has come forward
/// instead. Throws when neither happens within `patience`.
std::optional<platform::FileLock>
become_only_launcher(const std::filesystem::path& user_data_folder,
                     std::chrono::milliseconds patience = std::chrono::seconds(30));

/// Whether a second start was waiting. It has its answer now.
bool take_raise_request(const std::filesystem::path& user_data_folder);

} // namespace zvr::launcher
