/*
 * Reads a package through miniz: a zip archive that may be just a stretch of a larger file.
 * open_archive checks that stretch against the file and builds the ZipArchive, whose archive_read
 * callback feeds miniz. read_archive_manifest then lists the entries, refusing special files,
 * unsafe or clashing names and too much content, before it extracts manifest.json and compares its
 * list with the entries. What does not fit ends in throw_package_damaged.
 */
#include "installation/zip_archive.h"

#include "foundation/platform/file.h"
#include "foundation/platform/paths.h"
#include "foundation/text.h"

#include <set>
#include <utility>

namespace zvr::launcher {
namespace {

// One more than a version's files, for manifest.json itself.
constexpr std::size_t max_entries = max_version_files + 1;
constexpr std::uint64_t max_packed_manifest_size = 1 * MiB;

using LowerCaseNames = std::set<std::string, std::less<>>;

bool is_plain_file(const mz_zip_archive_file_stat& entry) {
    // Writers on Unix keep the mode in the upper half. Every type but "regular" has one of these bits.
    constexpr std::uint32_t special_file_bits = 0x7000;
    const std::uint32_t unix_mode = entry.m_external_attr >> 16;
    // A regular file's mode such as 0x81A4 passes, while a symbolic link's 0xA1FF leaves 0x2000. A
    // mode of 0, from a writer that kept none, passes too.
    return entry.m_is_supported && !entry.m_is_directory && !entry.m_is_encrypted &&
           (unix_mode & special_file_bits) == 0;
}

// Needs the full set of names, since a file may come after the entries that use it as a folder.
// For data/maps/a.bin it looks up data and data/maps.
void refuse_files_used_as_folders(const LowerCaseNames& names) {
    for (const std::string_view name : names)
        for (std::size_t slash = name.find('/'); slash != name.npos; slash = name.find('/', slash + 1))
            if (names.contains(name.substr(0, slash)))
                throw_package_damaged(join_message("file used as a folder: ", name));
}

// The one extra entry is manifest.json, which the caller has already found. Sizes must agree as
// well, through find_entry.
void require_exactly_the_listed_files(const ZipEntries& entries, const VersionManifest& manifest) {
    if (entries.size() != manifest.files.size() + 1) throw_package_damaged("files do not match the manifest");
    for (const ManifestFile& file : manifest.files)
        if (!find_entry(entries, file))
            throw_package_damaged(join_message("files do not match the manifest: ", file.path));
}

[[noreturn]] void throw_cannot_open(const PackageLocation& package) {
    throw_package_damaged(join_message("cannot open ", platform::to_utf8(package.file)));
}

} // namespace

ZipArchive::ZipArchive(std::unique_ptr<ByteReader> source, std::uint64_t offset, std::uint64_t length)
    : stream(std::move(source)), base(offset), size(length) {
    if (size > max_package_size) throw_package_damaged("the archive is too large");
    archive.m_pRead = archive_read;
    // miniz hands this address back at each read, so the object must stay where it was built;
    // open_archive constructs it directly in its return value.
    archive.m_pIO_opaque = this;
    if (!mz_zip_reader_init(&archive, size, 0)) throw_package_damaged(error_text());
}

ZipArchive::~ZipArchive() {
    mz_zip_reader_end(&archive);
}

std::size_t ZipArchive::archive_read(void* context, mz_uint64 position, void* buffer, std::size_t count) {
    const auto& self = *static_cast<const ZipArchive*>(context);
    // Subtracting instead of adding keeps a huge position from wrapping round. With size 100, a
    // read of 20 at 90 fails, as 20 > 10; miniz takes the 0 as a failed read.
    if (position > self.size || count > self.size - position) return 0;
    try {
        self.stream->read_at(self.base + position, {static_cast<std::uint8_t*>(buffer), count});
        return count;
    } catch (const std::exception&) {
        // An exception must not unwind through miniz, which is C.
        return 0;
    }
}

std::uint32_t ZipArchive::entry_count() {
    return mz_zip_reader_get_num_files(&archive);
}

mz_zip_archive_file_stat ZipArchive::describe(std::uint32_t index) {
    mz_zip_archive_file_stat entry{};
    if (!mz_zip_reader_file_stat(&archive, index, &entry)) throw_package_damaged(error_text());
    return entry;
}

std::optional<Bytes> ZipArchive::extract(const ZipEntry& entry) {
    Bytes bytes(entry.size);
    // An empty entry does not reach miniz, so only a failed extraction gives an empty optional.
    if (bytes.empty() || mz_zip_reader_extract_to_mem(&archive, entry.index, bytes.data(), bytes.size(), 0))
        return bytes;
    return std::nullopt;
}

std::string ZipArchive::error_text() {
    // Asking miniz for the last error also clears it, so call this once, straight after the
    // failure.
    return mz_zip_get_error_string(mz_zip_get_last_error(&archive));
}

ZipArchive open_archive(const PackageLocation& package) {
    std::unique_ptr<ByteReader> file;
    try {
        file = platform::open_file(package.file);
    } catch (const platform::FileError&) {
        throw_cannot_open(package);
    }
    if (package.offset > file->size()) throw_cannot_open(package);
    const std::uint64_t rest = file->size() - package.offset;
    if (package.size > rest) throw_cannot_open(package);
    // A size of 0 means up to the end of the file: 1000 bytes with offset 400 give an archive of
    // 600.
    return {std::move(file), package.offset, package.size == 0 ? rest : package.size};
}

ZipEntries list_archive(ZipArchive& archive) {
    const std::uint32_t count = archive.entry_count();
    if (count > max_entries) throw_package_damaged("too many files");

    ZipEntries entries;
    LowerCaseNames names;
    std::uint64_t room = max_installed_size;
    for (std::uint32_t index = 0; index < count; ++index) {
        const mz_zip_archive_file_stat entry = archive.describe(index);
        const std::string_view name = entry.m_filename;
        if (!is_plain_file(entry)) throw_package_damaged(join_message("entry is not a plain file: ", name));
        if (!is_safe_file_name(name)) throw_package_damaged(join_message("unsafe file name: ", name));
        // Compared in lower case, because names that differ only in case are one file on Windows.
        if (!names.insert(ascii_lower(name)).second)
            throw_package_damaged(join_message("duplicate file name: ", name));
        // `room` is what the earlier entries left, so no sum can overflow. With 10 allowed,
        // entries of 6 and 5 fail at the second, as 5 > 4.
        if (entry.m_uncomp_size > room) throw_package_damaged("the contents are too large");
        room -= entry.m_uncomp_size;
        entries.emplace(name, ZipEntry{index, entry.m_uncomp_size});
    }
    refuse_files_used_as_folders(names);
    return entries;
}

// Null for a missing path and for a different size alike. The pointer leads into `entries`, which
// must outlive it.
const ZipEntry* find_entry(const ZipEntries& entries, const ManifestFile& file) {
    const auto found = entries.find(file.path);
    return found != entries.end() && found->second.size == file.size ? &found->second : nullptr;
}

VersionManifest read_archive_manifest(ZipArchive& archive) {
    const ZipEntries entries = list_archive(archive);
    const auto entry = entries.find(manifest_file_name);
    // The size is checked first because extract allocates all of it at once.
    if (entry == entries.end() || entry->second.size > max_packed_manifest_size)
        throw_package_damaged("no manifest.json");
    const auto text = archive.extract(entry->second);
    if (!text) throw_package_damaged(join_message("manifest.json: ", archive.error_text()));

    VersionManifest manifest = parse_manifest(text_of(*text));
    require_exactly_the_listed_files(entries, manifest);
    return manifest;
}

} // namespace zvr::launcher
