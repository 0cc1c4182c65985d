#pragma once

#include "foundation/byte_reader.h"
#include "foundation/bytes.h"
#include "foundation/platform/file_error.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Any thread may call. Failures are FileErrors. Reading never keeps others from writing, renaming or
// deleting a file.
namespace zvr::platform {

/// Gets the bytes done so far after each piece; false stops the operation. May be empty.
using ProgressCallback = std::function<bool(std::uint64_t)>;

/// The whole content of a regular file of at most `max_bytes`; empty for every file problem.
std::optional<std::string> read_file(const std::filesystem::path& path, std::uint64_t max_bytes);
std::optional<Bytes> read_file_bytes(const std::filesystem::path& path, std::uint64_t max_bytes);

/// Exactly `count` bytes from `offset`.
Bytes read_range(const std::filesystem::path& path, std::uint64_t offset, std::uint64_t count);

/// A reader that keeps the file open, and keeps the size it had now.
std::unique_ptr<ByteReader> open_file(const std::filesystem::path& path);

/// The SHA-256 of the file in hexadecimal; empty when `progress` stopped it.
std::optional<std::string> hash_file(const std::filesystem::path& path,
                                     const ProgressCallback& progress = {});

/// Makes `target` hold exactly `bytes`, or throws and leaves it as it was.
void write_file_atomic(const std::filesystem::path& target, ByteView bytes);
void write_file_atomic(const std::filesystem::path& target, std::string_view text);

/// Moves `from` onto `to`, replacing a file but never a folder. While another program holds either open
/// it keeps trying for about four seconds. A failure changes nothing.
void replace_file(const std::filesystem::path& from, const std::filesystem::path& to);

/// Creates `to`, which must not exist, from `count` bytes of `reader`, flushes it, and returns the SHA-256
/// of what is read back from it. Empty when a callback stopped it. After a stop or a FileError nothing
/// that this call created is left.
std::optional<std::string> copy_to_new_file(ByteReader& reader, std::uint64_t offset, std::uint64_t count,
                                            const std::filesystem::path& to,
                                            const ProgressCallback& copy_progress = {},
                                            const ProgressCallback& hash_progress = {});

/// `copy_to_new_file` for all of the file `from`.
std::optional<std::string> copy_file_to_new(const std::filesystem::path& from,
                                            const std::filesystem::path& to,
                                            const ProgressCallback& copy_progress = {},
                                            const ProgressCallback& hash_progress = {});

void flush_file(const std::filesystem::path& path);

/// Marks the point at which the entries moved into `folder` must be durable.
void flush_folder(const std::filesystem::path& folder);

} // namespace zvr::platform
