/*
 * Opens a package's archive, reads its manifest, and unpacks the listed files into a new folder.
 * The manifest drives the unpacking: each file it lists is found among the archive's entries,
 * extracted into memory, checked against its digest and only then written. A guard owns the folder
 * from its creation to the last step, so an exception on the way leaves no half-filled version
 * behind.
 */
#include "installation/package.h"

#include "foundation/launcher_error.h"
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "foundation/sha256.h"
#include "installation/version_files.h"
#include "installation/work_folder.h"
#include "installation/zip_archive.h"

#include <utility>

namespace zvr::launcher {
namespace {

Bytes extract_checked(ZipArchive& archive, const ZipEntries& entries, const ManifestFile& file) {
    const ZipEntry* entry = find_entry(entries, file);
    if (!entry) throw_package_damaged(join_message("missing ", file.path));
    auto bytes = archive.extract(*entry);
    if (!bytes) throw_package_damaged(file.path + ": " + archive.error_text());
    // The digests are compared as text, before the caller has written a byte of this file to disk.
    if (sha256_hex(*bytes) != file.sha256) throw_package_damaged(join_message("wrong hash: ", file.path));
    return std::move(*bytes);
}

/// For systems that go by the mode bits. Windows goes by the name and ignores them.
void make_executable(const std::filesystem::path& file) {
    using enum std::filesystem::perms;
    std::filesystem::permissions(file, owner_exec | group_exec | others_exec,
                                 std::filesystem::perm_options::add);
}

} // namespace

VersionManifest read_package_manifest(const PackageLocation& package) {
    ZipArchive archive = open_archive(package);
    return read_archive_manifest(archive);
}

void unpack_package(const PackageLocation& package, const VersionManifest& manifest,
                    const std::filesystem::path& folder, ProgressSink& sink) {
    ZipArchive archive = open_archive(package);
    const ZipEntries entries = list_archive(archive);
    // False means the folder was already there. The throw comes before the guard exists, so that
    // folder is not taken for our own and removed.
    if (!std::filesystem::create_directory(folder))
        throw LauncherError(ErrorKind::general, "A working folder already exists.",
                            platform::to_utf8(folder));
    WorkFolder unfinished(folder);

    std::uint64_t done = 0;
    for (const ManifestFile& file : manifest.files) {
        // Counts only finished files: sizes 100 and 50 report 0, 100 and, after the loop, 150.
        sink.advance(done);
        const Bytes bytes = extract_checked(archive, entries, file);
        const std::filesystem::path place = path_in(folder, file);
        platform::create_folders(place.parent_path());
        platform::write_file_atomic(place, bytes);
        if (file.executable) make_executable(place);
        done += file.size;
    }
    // The manifest does not list itself, so it is written separately, and only after every listed
    // file is in place.
    platform::write_file_atomic(folder / manifest_file_name, manifest_to_json(manifest));
    platform::flush_folder(folder);
    sink.advance(done);
    // Must stay the last step: until here a failure or a cancel still removes the folder.
    unfinished.keep();
}

} // namespace zvr::launcher
