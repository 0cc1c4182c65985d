#pragma once

#include "foundation/bytes.h"
#include "installation/component.h"
#include "installation/file_names.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zvr::launcher {

inline constexpr std::size_t max_version_files = 4096;
inline constexpr std::uint64_t max_installed_size = 2 * GiB;

struct ManifestFile {
    /// A safe relative name, with "/" between its parts.
    std::string path;
    std::uint64_t size = 0;
    std::string sha256;
    bool executable = false;

    bool operator==(const ManifestFile&) const = default;
};

/// The manifest.json of a package and of a version folder: what the version is, and every file it holds.
struct VersionManifest {
    Component component = Component::game;
    std::string version;
    std::string revision;
    std::string target;
    /// The oldest launcher that may use this version.
    std::string min_launcher = "0.0.0";
    /// The format of the saves that this game version writes.
    std::int32_t profile_schema = 1;
    std::uint32_t lan_rules = 0;
    std::uint32_t lan_protocol = 0;
    /// Never in the document: only the game program itself can tell.
    std::string lan_arithmetic;
    std::vector<ManifestFile> files;

    /// The sum of the files' sizes.
    std::uint64_t installed_size() const;

    /// The file listed under exactly this path, or null.
    const ManifestFile* find_file(std::string_view path) const;

    bool operator==(const VersionManifest&) const = default;
};

/// Every fault is a LauncherError of kind damaged. In the result the versions are release numbers, the
/// target and all paths are safe, no two paths differ only in case, and the program is listed.
VersionManifest parse_manifest(std::string_view text);

/// The one written form. Checks nothing; a launcher's has no saves format and no network-play numbers.
std::string manifest_to_json(const VersionManifest& manifest);

std::string program_file_name(const VersionManifest& manifest);

/// `text`, then `name`.
std::string join_message(const char* text, std::string_view name);

[[noreturn]] void throw_package_damaged(std::string detail);

} // namespace zvr::launcher
