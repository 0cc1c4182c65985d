#pragma once

#include "foundation/byte_reader.h"
#include "foundation/bytes.h"
#include "installation/package.h"

#include <miniz.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

// The ZIP side of packages. Every fault is reported through `throw_package_damaged`.
namespace zvr::launcher {

struct ZipEntry {
    std::uint32_t index = 0;
    /// Uncompressed.
    std::uint64_t size = 0;
};

/// By exact name.
using ZipEntries = std::map<std::string, ZipEntry, std::less<>>;

/// An open archive. It cannot move, because miniz keeps its address.
class ZipArchive {
public:
    /// The archive is the `length` bytes of `source` from `offset` on.
    ZipArchive(std::unique_ptr<ByteReader> source, std::uint64_t offset, std::uint64_t length);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    std::uint32_t entry_count();
    mz_zip_archive_file_stat describe(std::uint32_t index);

    /// Never more than the entry's listed size; empty when miniz refuses.
    std::optional<Bytes> extract(const ZipEntry& entry);

    /// Why miniz last refused. Asking clears it.
    std::string error_text();

private:
    static std::size_t archive_read(void* context, mz_uint64 position, void* buffer, std::size_t count);

    mz_zip_archive archive{};
    std::unique_ptr<ByteReader> stream;
    std::uint64_t base;
    std::uint64_t size;
};

ZipArchive open_archive(const PackageLocation& package);

/// Extracts nothing. The result holds only plain files with safe names that cannot collide on disk, and no
/// more of them, or of their bytes, than a version may have.
ZipEntries list_archive(ZipArchive& archive);

/// The entry with the file's path and size, or null.
const ZipEntry* find_entry(const ZipEntries& entries, const ManifestFile& file);

/// `read_package_manifest` for an archive that is open.
VersionManifest read_archive_manifest(ZipArchive& archive);

} // namespace zvr::launcher
