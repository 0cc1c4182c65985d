#pragma once

#include "installation/installation.h"
#include "tools/stand_in_game/steering.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Packages and installations for tests; link zvr_test_installations.
namespace zvr::test {

enum class Program {
    stand_in,
    /// A line of text under the program's name: much quicker to pack, for tests that never start it.
    placeholder,
};

struct PackageRecipe {
    launcher::Component component = launcher::Component::game;
    std::string version;
    std::string revision = "0123456789ab";
    std::string min_launcher = "0.0.0";
    std::int32_t profile_schema = 1;
    std::uint32_t lan_rules = 1;
    std::uint32_t lan_protocol = 1;
    Program program = Program::stand_in;
    /// Packed beside the stand-in.
    stand_in::Steering steering{.headless = true};
    /// Contents by path. They are packed too, and take the place of a file of the same name.
    std::map<std::string, std::string> files = {};
};

/// With the file "assets/track.txt".
PackageRecipe game_recipe(const std::string& version, Program program = Program::stand_in);

/// With a "ZorvaneRacing.exe" that is a line of text and differs from version to version.
PackageRecipe launcher_recipe(const std::string& version, Program program = Program::stand_in);

/// Writes the package into `folder`, creating that, under its usual name, and returns its path.
std::filesystem::path write_package(const std::filesystem::path& folder, const PackageRecipe& recipe);

/// A probe that starts nothing: it answers from the manifest beside the program, with the arithmetic
/// "fixed".
std::string answer_from_manifest(const std::filesystem::path& program);

/// A real setup into `root` from the small disc (see `small_rules`) and these packages. The newest version of
/// each component is active and, unlike after a player's setup, already confirmed; none is the previous one.
launcher::Installation make_installation(const std::filesystem::path& root,
                                         const std::vector<PackageRecipe>& recipes = {
                                             launcher_recipe("0.3.0"), game_recipe("1.0.0")});

/// Installs one more version and saves the record, without selecting it.
void add_version(launcher::Installation& installation, const PackageRecipe& recipe);

/// Changes one byte and keeps the size, so that only a digest can tell.
void corrupt_file(const std::filesystem::path& file);

} // namespace zvr::test
