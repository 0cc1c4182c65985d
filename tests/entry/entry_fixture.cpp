#include "tests/entry/entry_fixture.h"

#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "foundation/platform/system.h"
#include "tests/support/expect.h"
#include "tests/support/host.h"

#include <cstdlib>

namespace zvr::entry {
namespace {

namespace fs = std::filesystem;

void put_variable(const std::string& name, const fs::path& value) {
    _wputenv((platform::from_utf8(name).native() + L"=" + value.native()).c_str());
}

} // namespace

EntryFixture::EntryFixture() : built_entry(test::windows_path(ZVR_ENTRY_PROGRAM)) {
    platform::create_folders(control);
    platform::create_folders(temporary);
    set_variable("APPDATA", folder / "roaming");
    set_variable("TMP", temporary);
    set_variable("ZVR_NO_DIALOG", "1");
}

EntryFixture::~EntryFixture() {
    for (const auto& [name, value] : earlier_variables)
        put_variable(name, value);
}

void EntryFixture::set_variable(const char* name, const fs::path& value) {
    // Keeps only the value from before the first change: a test that empties APPDATA after the
    // constructor has set it still gets the original one back.
    earlier_variables.try_emplace(name, platform::environment_path(name));
    put_variable(name, value);
}

test::PackageRecipe EntryFixture::launcher_recipe(const std::string& version,
                                                  stand_in::Steering steering) const {
    test::PackageRecipe recipe = test::launcher_recipe(version);
    recipe.steering = std::move(steering);
    recipe.steering.control_folder = platform::to_utf8(control);
    return recipe;
}

platform::Process EntryFixture::start(const fs::path& program, std::vector<std::string> arguments) const {
    return platform::start_process({.program = program, .arguments = std::move(arguments), .output = output});
}

Ending EntryFixture::finish(platform::Process& process) const {
    // The exit code below exists only once the process has ended, so one that overstays is
    // stopped.
    if (!test::eventually([&] { return process.poll().has_value(); })) process.stop();
    std::string text = test::read_text(output);
    std::erase(text, '\r');
    return {process.poll().value(), text};
}

Ending EntryFixture::run(const fs::path& program, std::vector<std::string> arguments) const {
    platform::Process process = start(program, std::move(arguments));
    return finish(process);
}

std::vector<std::string> EntryFixture::started_versions() const {
    std::vector<std::string> versions;
    for (const stand_in::Start& start : starts())
        versions.push_back(start.version);
    return versions;
}

} // namespace zvr::entry
