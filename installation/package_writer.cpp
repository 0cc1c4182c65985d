/*
 * Packs a folder into a package archive. The manifest is completed first, with the list of files
 * if it had none and then their sizes and digests, and its text goes through the same parser that
 * readers use. Only then is the archive built in memory, with the manifest as its first entry, and
 * written to the output in one go. At the end the package is opened again with the ordinary
 * reader, so a package that the reader refuses makes the call fail.
 */
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "installation/package.h"
#include "installation/version_files.h"

#include <miniz.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace zvr::launcher {
namespace {

namespace fs = std::filesystem;

/// Builds an archive in memory.
class ZipWriter {
public:
    ZipWriter() {
        if (!mz_zip_writer_init_heap(&archive, 0, 1 * MiB)) throw std::runtime_error("out of memory");
    }
    ~ZipWriter() { mz_zip_writer_end(&archive); }
    // A copy would share the archive's memory, and both destructors would release it.
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    void add(const std::string& name, ByteView bytes) {
        if (!mz_zip_writer_add_mem(&archive, name.c_str(), bytes.data(), bytes.size(), MZ_BEST_COMPRESSION))
            throw std::runtime_error(join_message("could not add ", name));
    }

    void finish(const fs::path& output) {
        void* data = nullptr;
        std::size_t size = 0;
        if (!mz_zip_writer_finalize_heap_archive(&archive, &data, &size))
            throw std::runtime_error("could not finish the archive");
        // Finalizing hands the buffer over to the caller, so it has to be released with miniz's
        // own function, also when the write below throws.
        const std::unique_ptr<void, decltype(&mz_free)> owner(data, mz_free);
        platform::write_file_atomic(output, ByteView(static_cast<const std::uint8_t*>(data), size));
    }

private:
    mz_zip_archive archive{};
};

/// A link is listed like a file, so that it is refused and not quietly followed or left out.
void list_files_below(const fs::path& folder, const std::string& prefix, VersionManifest& manifest) {
    // The prefix grows with the depth: "data/" and "map.bin" become "data/map.bin". Sizes and
    // digests stay blank until measure() fills them in. Whatever program_file_name() reads from
    // the manifest must be set before this runs, because it decides which file is marked
    // executable.
    for (const fs::path& entry : platform::list_folder(folder)) {
        const std::string path = prefix + platform::to_utf8(entry.filename());
        if (platform::is_real_folder(entry))
            list_files_below(entry, path + '/', manifest);
        else
            manifest.files.push_back({path, 0, {}, path == program_file_name(manifest)});
    }
}

void measure(ManifestFile& file, const fs::path& folder) {
    const fs::path place = path_in(folder, file);
    const auto size = platform::size_of_file(place);
    if (!size || platform::is_link(place))
        throw std::runtime_error(join_message("not a plain file: ", platform::to_utf8(place)));
    file.size = *size;
    file.sha256 = platform::hash_file(place).value();
}

} // namespace

void write_package_archive(const fs::path& folder, VersionManifest& manifest, const fs::path& output) {
    // A list given by the caller keeps its paths and executable flags; its sizes and digests are
    // overwritten below.
    if (manifest.files.empty()) list_files_below(folder, "", manifest);
    for (ManifestFile& file : manifest.files)
        measure(file, folder);
    // Makes the order of the entries independent of the order in which the folder was listed.
    std::ranges::sort(manifest.files, {}, &ManifestFile::path);
    const std::string text = manifest_to_json(manifest);
    // Called for its checks alone: a bad version, target or path throws here, before any packing.
    parse_manifest(text);

    ZipWriter writer;
    writer.add(std::string(manifest_file_name), bytes_of(text));
    for (const ManifestFile& file : manifest.files) {
        const auto bytes = platform::read_file_bytes(path_in(folder, file), max_installed_size);
        if (!bytes) throw std::runtime_error(join_message("could not read ", file.path));
        writer.add(file.path, *bytes);
    }
    writer.finish(output);
    read_package_manifest({output});
}

} // namespace zvr::launcher
