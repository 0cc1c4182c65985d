/*
 * Reads, hashes, copies and atomically replaces files through Win32 handles. FileHandle owns one
 * open file and turns failed calls into FileErrors; WindowsFile adds positioned reads for code
 * that takes a ByteReader. Larger transfers are loops over pieces of at most 1 MiB. New content
 * goes into a file that did not exist before, which is flushed and closed before it is renamed or
 * read back, because it is opened without sharing. The only shared state is the counter that
 * numbers temporary files.
 */
#include "foundation/platform/file.h"

#include "foundation/platform/folders.h"
#include "foundation/platform/handle.h"
#include "foundation/platform/process.h"
#include "foundation/sha256.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

namespace zvr::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::uint64_t piece_size = 1 * MiB;
constexpr int max_temporary_names = 101;
// With the three delays below, the waits grow 25, 30, 35 ms and so on, reach 150 ms at the 26th
// and stay there: 2125 + 2250 = 4375 ms over 40 waits, between 41 attempts.
constexpr int max_replace_waits = 40;
constexpr auto first_replace_wait = 25ms;
constexpr auto replace_wait_growth = 5ms;
constexpr auto longest_replace_wait = 150ms;

DWORD next_piece(std::uint64_t remaining) {
    return static_cast<DWORD>(std::min(remaining, piece_size));
}

/// An open file, with its path for the texts of its failures.
class FileHandle {
public:
    static FileHandle open(const fs::path& path) {
        return {path, GENERIC_READ, share_everything, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN};
    }

    // CREATE_NEW makes an existing file an error instead of overwriting it. Sharing 0 keeps
    // everyone out, this process included, until the handle is closed.
    static FileHandle create_new(const fs::path& path) {
        return {path, GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL};
    }

    const fs::path& path() const { return file_path; }

    std::uint64_t size() const {
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(handle.get(), &size)) throw_last_error("could not read", file_path);
        return static_cast<std::uint64_t>(size.QuadPart);
    }

    void seek(std::uint64_t offset) {
        const LARGE_INTEGER distance{.QuadPart = static_cast<LONGLONG>(offset)};
        if (!SetFilePointerEx(handle.get(), distance, nullptr, FILE_BEGIN))
            throw_last_error("could not read", file_path);
    }

    /// The count read, from the file's own position unless one is given; 0 at the end of the file.
    std::size_t read_some(std::span<std::uint8_t> out, OVERLAPPED* position = nullptr) const {
        DWORD count = 0;
        if (!ReadFile(handle.get(), out.data(), next_piece(out.size()), &count, position))
            throw_last_error("could not read", file_path);
        return count;
    }

    // Loops because one call reads at most one piece and may read less. A file that ends early
    // throws with value 0, which becomes the generic input/output error.
    void read_all(std::span<std::uint8_t> out) {
        while (!out.empty()) {
            const auto count = read_some(out);
            if (count == 0) throw_file_error("unexpected end of", file_path, 0);
            out = out.subspan(count);
        }
    }

    void write_all(ByteView bytes) {
        while (!bytes.empty()) {
            DWORD count = 0;
            if (!WriteFile(handle.get(), bytes.data(), next_piece(bytes.size()), &count, nullptr))
                throw_last_error("could not write", file_path);
            bytes = bytes.subspan(count);
        }
    }

    void flush_and_close() {
        if (!FlushFileBuffers(handle.get())) throw_last_error("could not flush", file_path);
        handle.reset();
    }

    // Closes first, since an open handle without sharing would block the deletion. Also works
    // after flush_and_close(), when the handle is already empty and only the path is needed.
    void discard() {
        handle.reset();
        remove_quietly(file_path);
    }

private:
    FileHandle(fs::path path, DWORD access, DWORD sharing, DWORD disposition, DWORD flags)
        : file_path(std::move(path)), handle(open_handle(file_path, access, sharing, disposition, flags)) {
        if (!handle) throw_last_error("could not open", file_path);
    }

    // Must stay declared before `handle`: members are initialised in this order, and the handle is
    // opened from this path.
    fs::path file_path;
    Handle handle;
};

class WindowsFile final : public ByteReader {
public:
    explicit WindowsFile(const fs::path& path)
        : file(FileHandle::open(path)), size_when_opened(file.size()) {}

    std::uint64_t size() const override { return size_when_opened; }

    // Passes the offset with every read instead of seeking, split into two 32-bit halves:
    // 0x100000010 becomes Offset 0x10 and OffsetHigh 1.
    void read_at(std::uint64_t offset, std::span<std::uint8_t> out) const override {
        while (!out.empty()) {
            OVERLAPPED position{};
            position.Offset = static_cast<DWORD>(offset);
            position.OffsetHigh = static_cast<DWORD>(offset >> 32);
            const auto count = file.read_some(out, &position);
            if (count == 0) throw_file_error("unexpected end of", file.path(), ERROR_HANDLE_EOF);
            offset += count;
            out = out.subspan(count);
        }
    }

private:
    FileHandle file;
    std::uint64_t size_when_opened;
};

// A file that shrinks after its size was taken fails in read_all() and yields nullopt; one that
// grows is cut at that size. An empty file gives empty content, not nullopt. Only FileError is
// caught here.
template <class Content> std::optional<Content> read_whole(const fs::path& path, std::uint64_t max_bytes) {
    try {
        // The size must be that of the opened file: the name may pass to another one at any moment.
        auto file = FileHandle::open(path);
        const auto size = file.size();
        if (size > max_bytes) return std::nullopt;
        Content content(size, 0);
        file.read_all({reinterpret_cast<std::uint8_t*>(content.data()), content.size()});
        return content;
    } catch (const FileError&) {
        return std::nullopt;
    }
}

// Staying in the target's folder keeps the later rename on one volume. The process id separates
// processes and the counter separates calls, as in save.dat.tmp-1234-0; a leftover of that name
// just leads to the next number.
FileHandle create_temporary_beside(const fs::path& target) {
    static std::atomic<std::uint32_t> counter = 0;
    for (int tried = 1;; ++tried) {
        fs::path name = target;
        name += ".tmp-" + std::to_string(process_id()) + '-' + std::to_string(counter++);
        try {
            return FileHandle::create_new(name);
        } catch (const FileError& error) {
            if (error.code() != std::errc::file_exists || tried == max_temporary_names) throw;
        }
    }
}

/// Virus scanners and indexers open fresh files for a moment.
bool may_pass(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

/// False when `progress` stopped it.
bool copy_range(ByteReader& reader, std::uint64_t offset, std::uint64_t count, FileHandle& out,
                const ProgressCallback& progress) {
    // For 2.5 MiB the buffer holds 1 MiB and progress is called at 1, 2 and 2.5 MiB, so the
    // callback can still stop the copy after the last byte. A count of 0 returns true without
    // calling it.
    Bytes buffer(next_piece(count));
    for (std::uint64_t copied = 0; copied < count;) {
        const auto piece = std::span(buffer).first(next_piece(count - copied));
        reader.read_at(offset + copied, piece);
        out.write_all(piece);
        copied += piece.size();
        if (progress && !progress(copied)) return false;
    }
    return true;
}

} // namespace

std::optional<std::string> read_file(const fs::path& path, std::uint64_t max_bytes) {
    return read_whole<std::string>(path, max_bytes);
}

std::optional<Bytes> read_file_bytes(const fs::path& path, std::uint64_t max_bytes) {
    return read_whole<Bytes>(path, max_bytes);
}

Bytes read_range(const fs::path& path, std::uint64_t offset, std::uint64_t count) {
    auto file = FileHandle::open(path);
    file.seek(offset);
    Bytes bytes(count);
    file.read_all(bytes);
    return bytes;
}

std::unique_ptr<ByteReader> open_file(const fs::path& path) {
    return std::make_unique<WindowsFile>(path);
}

std::optional<std::string> hash_file(const fs::path& path, const ProgressCallback& progress) {
    const auto file = FileHandle::open(path);
    // A whole piece for each of thousands of small files would cost more than hashing them.
    Bytes buffer(next_piece(std::max(file.size(), 4 * KiB)));
    Sha256 hasher;
    std::uint64_t done = 0;
    // Runs to the actual end of the file, not to the size taken above, which only chose the
    // buffer: 300 bytes get 4 KiB, 10 MiB get 1 MiB.
    while (const auto count = file.read_some(buffer)) {
        hasher.update(std::span(buffer).first(count));
        done += count;
        if (progress && !progress(done)) return std::nullopt;
    }
    return to_hex(hasher.finish());
}

void write_file_atomic(const fs::path& target, ByteView bytes) {
    auto temporary = create_temporary_beside(target);
    try {
        temporary.write_all(bytes);
        // The content must be on disk before the target's name leads to it, and the handle must be
        // closed or the rename would be refused.
        temporary.flush_and_close();
        replace_file(temporary.path(), target);
    } catch (...) {
        temporary.discard();
        throw;
    }
}

void write_file_atomic(const fs::path& target, std::string_view text) {
    write_file_atomic(target, bytes_of(text));
}

void replace_file(const fs::path& from, const fs::path& to) {
    // is_folder() follows links, so a link to a folder is refused too. The value is an errno
    // number, hence the generic category.
    if (is_folder(to))
        throw_file_error("will not replace a folder", to, static_cast<int>(std::errc::file_exists),
                         std::generic_category());
    for (int waits = 0;; ++waits) {
        // Without MOVEFILE_COPY_ALLOWED a move to another volume fails, and that error is not
        // retried. The write-through flag is what flush_folder() relies on.
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return;
        if (!may_pass(GetLastError()) || waits == max_replace_waits)
            throw_last_error("could not rename", from);
        std::this_thread::sleep_for(
            std::min(first_replace_wait + waits * replace_wait_growth, longest_replace_wait));
    }
}

std::optional<std::string> copy_to_new_file(ByteReader& reader, std::uint64_t offset, std::uint64_t count,
                                            const fs::path& to, const ProgressCallback& copy_progress,
                                            const ProgressCallback& hash_progress) {
    // Must stay outside the try block: if `to` already exists this throws, and the handler would
    // otherwise delete a file that this call did not create.
    auto copy = FileHandle::create_new(to);
    std::optional<std::string> digest;
    try {
        if (copy_range(reader, offset, count, copy, copy_progress)) {
            copy.flush_and_close();
            digest = hash_file(to, hash_progress);
        }
    } catch (const FileError&) {
        copy.discard();
        throw;
    }
    if (!digest) copy.discard();
    return digest;
}

std::optional<std::string> copy_file_to_new(const fs::path& from, const fs::path& to,
                                            const ProgressCallback& copy_progress,
                                            const ProgressCallback& hash_progress) {
    WindowsFile reader(from);
    return copy_to_new_file(reader, 0, reader.size(), to, copy_progress, hash_progress);
}

void flush_file(const fs::path& path) {
    // FlushFileBuffers needs write access. Sharing only reads makes the open fail while another
    // program has the file open for writing.
    const auto file = open_handle(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (!file || !FlushFileBuffers(file.get())) throw_last_error("could not flush", path);
}

void flush_folder(const fs::path&) {
    // Nothing is left to do: every move is written through.
}

} // namespace zvr::platform
