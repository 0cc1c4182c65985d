#pragma once

#include "model/model.h"

#include <filesystem>

namespace zvr::launcher {

/// What the Model starts from. `setup_program` is empty outside a setup. Throws when its bundle is damaged or
/// the built-in update root is refused.
Model::Config start_up_configuration(const std::filesystem::path& user_data_folder,
                                     const std::filesystem::path& setup_program);

/// The installation that a launcher in `program_folder` belongs to; empty when there is none. One that has
/// lost its record still counts while it holds what a repair can rebuild the record from.
std::filesystem::path own_installation(const std::filesystem::path& program_folder);

} // namespace zvr::launcher
