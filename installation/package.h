#pragma once

#include "foundation/bytes.h"
#include "foundation/progress.h"
#include "installation/manifest.h"

#include <cstdint>
#include <filesystem>

// A package is a ZIP archive with one version's files and their manifest.json. Every fault in one is a
// LauncherError of kind damaged.
namespace zvr::launcher {

inline constexpr std::uint64_t max_package_size = 512 * MiB;

/// Where a package lies: in a file of its own, or inside a setup program.
struct PackageLocation {
    std::filesystem::path file;
    std::uint64_t offset = 0;
    /// 0 means up to the end of the file.
    std::uint64_t size = 0;
};

/// Also proves that the archive holds the listed files, in their listed sizes, and nothing else.
VersionManifest read_package_manifest(const PackageLocation& package);

/// Creates `folder`, whose parent must exist, and fills it with the checked files and manifest.json.
/// Advances the caller's step by their sizes. After a failure or a cancel the folder is gone again; one
/// that was there before is refused and left alone.
void unpack_package(const PackageLocation& package, const VersionManifest& manifest,
                    const std::filesystem::path& folder, ProgressSink& sink);

/// Packs the files that `manifest` lists, or all in `folder` when it lists none, and leaves their sizes and
/// digests in `manifest`. Throws std::runtime_error, or the reader's error for a package it would refuse.
void write_package_archive(const std::filesystem::path& folder, VersionManifest& manifest,
                           const std::filesystem::path& output);

} // namespace zvr::launcher
