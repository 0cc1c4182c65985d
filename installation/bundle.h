#pragma once

#include "foundation/byte_reader.h"
#include "installation/package.h"

#include <filesystem>
#include <string>
#include <vector>

// A setup program is the entry program with a bundle appended to its file:
//
//     program | packages, back to back | JSON index | the index's length, 8 bytes | signature, 16 bytes
namespace zvr::launcher {

/// The packages in the program's bundle, each checked against its digest, the last one first; none when it
/// has no bundle. Throws a LauncherError of kind damaged for a bundle that is not whole, and FileError when
/// the file cannot be read at all.
std::vector<PackageLocation> read_bundle_index(const std::filesystem::path& program);

/// The same for a program whose bytes are `content`.
std::vector<PackageLocation> read_bundle_index(const ByteReader& content,
                                               const std::filesystem::path& program);

/// Writes `program` followed by a bundle of `packages` to `output`, and reads it back.
void write_bundle(const std::filesystem::path& program, const std::vector<std::filesystem::path>& packages,
                  const std::filesystem::path& output);

[[noreturn]] void throw_setup_damaged(const std::string& detail);

} // namespace zvr::launcher
