#pragma once

#include "foundation/launcher_error.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "installation/installation.h"
#include "tests/support/expect.h"
#include "tests/support/files.h"
#include "tests/support/installations.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <string>

namespace zvr::test {

/// Runs `action`, which must throw a LauncherError of this kind and text, and gives the error's detail.
template <class Action>
std::string refusal(launcher::ErrorKind kind, const std::string& text, Action&& action) {
    const auto error = thrown_by<launcher::LauncherError>(action);
    EXPECT_EQ(error.kind, kind);
    EXPECT_EQ(error.what(), text);
    return error.detail;
}

template <class Action> std::string package_fault(Action&& action) {
    return refusal(launcher::ErrorKind::damaged, "The package is damaged and was not used.", action);
}

/// The digest of each file below `folder`, and "folder" for each folder, by relative path. Lock files come
/// and stay at any time, so they are left out.
inline std::map<std::string, std::string> contents_of(const std::filesystem::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().extension() != ".lock")
            contents[entry.path().lexically_relative(folder).generic_string()] =
                launcher::file_digest(entry.path()).value_or("folder");
    return contents;
}

inline PackageRecipe quick_game(const std::string& version) {
    return game_recipe(version, Program::placeholder);
}

inline PackageRecipe quick_launcher(const std::string& version) {
    return launcher_recipe(version, Program::placeholder);
}

/// A complete installation of launcher 0.3.0 and game 1.0.0, whose programs cannot be started.
class WithInstallation : public testing::Test {
protected:
    std::filesystem::path game_folder(const char* version = "1.0.0") const {
        return installation.version_folder(launcher::Component::game, version);
    }

    std::filesystem::path launcher_folder() const {
        return installation.version_folder(launcher::Component::launcher, "0.3.0");
    }

    std::filesystem::path kept_package(launcher::Component component, const char* version) const {
        return installation.package_path(*installation.record.find_version(component, version));
    }

    launcher::InstallationRecord saved_record() const { return launcher::Installation::open({root}).record; }

    TempFolder temp;
    std::filesystem::path root = temp / "installed";
    launcher::Installation installation =
        make_installation(root, {quick_launcher("0.3.0"), quick_game("1.0.0")});
    launcher::ProgressSink sink;
};

} // namespace zvr::test
