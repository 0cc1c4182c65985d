#include "installation/version_files.h"

#include "foundation/launcher_error.h"
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"

#include <ranges>
#include <set>

namespace zvr::launcher {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t max_folder_manifest_size = 4 * MiB;

bool is_sound(const ManifestFile& listed, const fs::path& folder) {
    const fs::path file = path_in(folder, listed);
    if (platform::is_link(file) || platform::size_of_file(file) != listed.size) return false;
    try {
        return platform::hash_file(file) == listed.sha256;
    } catch (const platform::FileError&) {
        return false;
    }
}

/// Also removes the folders between `folder` and the file that this leaves empty.
void remove_listed_file(const ManifestFile& listed, const fs::path& folder) {
    platform::remove_quietly(path_in(folder, listed));
    fs::path inner = platform::from_utf8(listed.path).parent_path();
    while (!inner.empty() && platform::is_real_folder(folder / inner) &&
           platform::remove_quietly(folder / inner))
        inner = inner.parent_path();
}

/// Clears away what only an earlier package of this version brought, and then its manifest, so that a
/// manifest never vouches for a mixture of two packages.
void remove_earlier_package(const VersionManifest& manifest, const fs::path& folder) {
    if (const auto earlier = read_folder_manifest(folder)) {
        std::set<std::string_view> staying;
        for (const ManifestFile& file : manifest.files)
            staying.insert(file.path);
        for (const ManifestFile& file : earlier->files | std::views::reverse)
            if (!staying.contains(file.path)) remove_listed_file(file, folder);
    }
    platform::remove_quietly(folder / manifest_file_name);
}

void move_into_place(const fs::path& from, const fs::path& to) {
    // A move replaces neither a read-only file nor an empty folder.
    platform::remove_quietly(to);
    platform::create_folders(to.parent_path());
    platform::replace_file(from, to);
}

} // namespace

fs::path path_in(const fs::path& folder, const ManifestFile& file) {
    return folder / platform::from_utf8(file.path).make_preferred();
}

std::optional<VersionManifest> read_folder_manifest(const fs::path& folder) {
    const auto text = platform::read_file(folder / manifest_file_name, max_folder_manifest_size);
    if (!text) return std::nullopt;
    try {
        return parse_manifest(*text);
    } catch (const LauncherError&) {
        return std::nullopt;
    }
}

bool folder_has_manifest(const fs::path& folder, const VersionManifest& manifest) {
    // Compared as written: a launcher's package may carry members that the folder's copy leaves out.
    const auto found = read_folder_manifest(folder);
    return found && manifest_to_json(*found) == manifest_to_json(manifest);
}

std::vector<std::string> verify_files(const VersionManifest& manifest, const fs::path& folder,
                                      ProgressSink& sink) {
    std::vector<std::string> unsound;
    std::uint64_t done = 0;
    for (const ManifestFile& file : manifest.files) {
        if (!is_sound(file, folder)) unsound.push_back(file.path);
        done += file.size;
        sink.advance(done);
    }
    return unsound;
}

void remove_version_files(const fs::path& folder) {
    if (!platform::is_real_folder(folder)) return;
    if (const auto manifest = read_folder_manifest(folder))
        for (const ManifestFile& file : manifest->files | std::views::reverse)
            remove_listed_file(file, folder);
    // Last, so that a run after an interrupted one still knows which files are ours.
    platform::remove_quietly(folder / manifest_file_name);
    platform::remove_quietly(folder);
}

void replace_version_files(const VersionManifest& manifest, const fs::path& unpacked,
                           const fs::path& folder) {
    const bool same_package = folder_has_manifest(folder, manifest);
    if (!same_package) remove_earlier_package(manifest, folder);
    for (const ManifestFile& file : manifest.files)
        if (!is_sound(file, folder)) move_into_place(path_in(unpacked, file), path_in(folder, file));
    if (!same_package) move_into_place(unpacked / manifest_file_name, folder / manifest_file_name);
}

} // namespace zvr::launcher
