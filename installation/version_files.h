#pragma once

#include "foundation/progress.h"
#include "installation/manifest.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The files in the folder of one version. Those that its manifest does not list are the player's: nothing
// here reads or removes them.
namespace zvr::launcher {

std::filesystem::path path_in(const std::filesystem::path& folder, const ManifestFile& file);

/// The folder's own manifest.json; empty when that is missing, unreadable or not valid.
std::optional<VersionManifest> read_folder_manifest(const std::filesystem::path& folder);

/// Whether the folder's own manifest.json is there and says what `manifest` says.
bool folder_has_manifest(const std::filesystem::path& folder, const VersionManifest& manifest);

/// The listed paths whose file is missing, unreadable, a link or different, in the manifest's order.
/// Advances the caller's step by the listed sizes, and throws Cancelled when that step allows it.
std::vector<std::string> verify_files(const VersionManifest& manifest, const std::filesystem::path& folder,
                                      ProgressSink& sink);

/// Removes what the folder's manifest lists, then the manifest, and each folder that this leaves empty.
/// Errors are ignored. A `folder` that is a link is left alone.
void remove_version_files(const std::filesystem::path& folder);

/// Makes the existing `folder` hold the version that lies unpacked in `unpacked`. A file that is already
/// right stays where it is, so a program that runs from the folder is not in the way, and an interruption
/// never takes a sound file from a version that is being repaired.
void replace_version_files(const VersionManifest& manifest, const std::filesystem::path& unpacked,
                           const std::filesystem::path& folder);

} // namespace zvr::launcher
