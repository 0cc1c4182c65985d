/*
 * Steps two folders up from a program folder, so `root/game/1.0` gives `root`, and accepts that
 * only if the middle name fits and the record file exists there.
 */
#include "foundation/installation_paths.h"

#include "foundation/platform/folders.h"

namespace zvr::app {

std::optional<std::filesystem::path> installation_root_of(const std::filesystem::path& program_folder) {
    const auto component_folder = program_folder.parent_path();
    const auto component = component_folder.filename();
    if (component != "game" && component != "launcher") return std::nullopt;
    const InstallationPaths paths{component_folder.parent_path()};
    if (!platform::is_file(paths.record())) return std::nullopt;
    return paths.root;
}

} // namespace zvr::app
