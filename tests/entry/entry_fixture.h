#pragma once

#include "foundation/platform/process.h"
#include "tests/support/files.h"
#include "tests/support/installations.h"

#include <gmock/gmock.h>

namespace zvr::entry {

/// How a stand-in launcher behaves. All but the last end by themselves.
namespace launcher_that {

inline const stand_in::Steering comes_up{.exit_code = 0};
inline const stand_in::Steering crashes{.picture = false, .exit_code = 3};
inline const stand_in::Steering stays_open{};

inline stand_in::Steering fails_with(const std::string& text) {
    return {.picture = false, .failure = text, .exit_code = 1};
}

inline stand_in::Steering ends_silently_with(int exit_code) {
    return {.starting = false, .picture = false, .exit_code = exit_code};
}

} // namespace launcher_that

struct Ending {
    std::uint32_t exit_code = 0;
    /// Standard error, with plain line feeds.
    std::string output;

    bool operator==(const Ending&) const = default;
    friend void PrintTo(const Ending& ending, std::ostream* out) {
        *out << "exit code " << ending.exit_code << ", output \"" << ending.output << '"';
    }
};

inline const Ending success;

inline Ending failure(const std::string& text) {
    return {1, "Zorvane Racing: " + text + "\n"};
}

/// Runs the built entry program with a user data folder and a temporary folder of the test's own, and without
/// message boxes.
class EntryFixture : public testing::Test {
protected:
    EntryFixture();
    ~EntryFixture() override;

    /// For the programs started from now on. An empty value removes the variable.
    void set_variable(const char* name, const std::filesystem::path& value);

    /// A launcher that records its starts in `control`.
    test::PackageRecipe launcher_recipe(const std::string& version, stand_in::Steering steering) const;

    platform::Process start(const std::filesystem::path& program,
                            std::vector<std::string> arguments = {}) const;
    Ending finish(platform::Process& process) const;
    Ending run(const std::filesystem::path& program, std::vector<std::string> arguments = {}) const;

    std::vector<stand_in::Start> starts() const { return stand_in::recorded_starts(control); }
    std::vector<std::string> started_versions() const;

    const std::filesystem::path built_entry;
    const test::TempFolder folder;
    const std::filesystem::path control = folder / "control";
    const std::filesystem::path temporary = folder / "temporary";
    const std::filesystem::path logs = folder / "roaming" / "zorvane-racing" / "logs";
    const std::filesystem::path output = folder / "output.txt";

private:
    std::map<std::string, std::filesystem::path> earlier_variables;
};

} // namespace zvr::entry
