#pragma once

#include "older_game/originals.h"
#include "older_game/rules.h"

#include <filesystem>
#include <string>

// Discs for tests; link zvr_test_discs.
namespace zvr::test {

// The full-size sample disc, which `canonical_rules` accepts. All tests share it: never change it. A test
// program that uses it names the target sample_disc among its NEEDS.
std::filesystem::path sample_disc_folder();
std::filesystem::path sample_disc_image();

/// The rules of the small disc: the real names, and no open check (set one on a copy).
const launcher::DataRules& small_rules();

/// The small disc's data file. It is copied and hashed in three pieces.
const std::string& small_data();
const std::string& small_program();

/// Writes the small disc's two files into `folder`, creating it, and says where they lie. Written into
/// `InstallationPaths::originals()`, they are an intact stored copy.
launcher::Originals write_small_disc(const std::filesystem::path& folder);

/// Makes an ISO image with Joliet names of all that `folder` holds.
void make_disc_image(const std::filesystem::path& folder, const std::filesystem::path& image);

} // namespace zvr::test
