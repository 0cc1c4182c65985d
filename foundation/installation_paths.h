#pragma once

#include <filesystem>
#include <optional>

namespace zvr::app {

/// The places of one installation. Nothing here creates or checks them.
struct InstallationPaths {
    std::filesystem::path root;

    std::filesystem::path record() const { return root / "installation.json"; }

    /// The imported copy of the older game's two files.
    std::filesystem::path originals() const { return root / "data" / "original"; }
};

/// The root of the installation in which `program_folder` is a version folder, if it is one.
std::optional<std::filesystem::path> installation_root_of(const std::filesystem::path& program_folder);

} // namespace zvr::app
