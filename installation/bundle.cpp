/*
 * Appends packages to a program's file and finds them there again. Reading works backwards from
 * the end: the signature leads to the index's length, the length to the index, and the sizes in
 * the index to the place of each package. Writing builds the whole file in memory and then runs
 * the reader over the result. A missing signature means that there is no bundle, while a fault
 * found behind a signature is reported as a damaged setup.
 */
#include "installation/bundle.h"

#include "foundation/json.h"
#include "foundation/launcher_error.h"
#include "foundation/platform/file.h"
#include "foundation/sha256.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <stdexcept>

namespace zvr::launcher {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using Signature = std::array<std::uint8_t, 16>;
using LengthField = std::array<std::uint8_t, sizeof(std::uint64_t)>;
static_assert(std::endian::native == std::endian::little, "the length field is copied as it lies in memory");

constexpr std::uint64_t max_index_size = 64 * KiB;
// Room for the largest index, its length and the signature. Only this much of the file's end is
// searched.
constexpr std::uint64_t max_tail_size = max_index_size + sizeof(LengthField) + sizeof(Signature);

struct Range {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

/// The entry program searches its own file for these bytes, so they must not stand in it in one piece. The
/// first is volatile to keep the compiler from putting them together.
Signature signature() {
    const volatile std::uint8_t first = 0x8D;
    constexpr std::string_view rest = "ZVR-SETUP-1\r\n\x1A\n";
    // The 15 bytes of `rest` fill the array behind the first byte.
    Signature bytes{first};
    std::ranges::copy(bytes_of(rest), bytes.begin() + 1);
    return bytes;
}

Bytes read_bytes(const ByteReader& content, Range range) {
    Bytes bytes(range.size);
    content.read_at(range.offset, bytes);
    return bytes;
}

Bytes read_whole_file(const fs::path& file) {
    const auto content = platform::open_file(file);
    return read_bytes(*content, {0, content->size()});
}

void append(Bytes& to, ByteView bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

/// Empty for a program without a bundle. The signature is searched for because signing a program appends
/// the certificate behind it.
std::optional<Range> find_index(const ByteReader& content) {
    const std::uint64_t tail_size = std::min(content.size(), max_tail_size);
    const std::uint64_t tail_offset = content.size() - tail_size;
    const Bytes tail = read_bytes(content, {tail_offset, tail_size});
    // The last match counts, so the same bytes further forward, inside a package for instance, are
    // passed over.
    const auto found = std::ranges::find_end(tail, signature());
    if (found.empty()) return std::nullopt;

    const auto before_signature = static_cast<std::uint64_t>(found.begin() - tail.begin());
    LengthField length_field{};
    if (before_signature < length_field.size()) throw_setup_damaged("no index size");
    std::copy(found.begin() - length_field.size(), found.begin(), length_field.begin());
    const auto length = std::bit_cast<std::uint64_t>(length_field);
    // From a position in the tail to one in the file: with the tail at 1000 and the signature 500
    // bytes into it, the index ends at 1000 + 500 - 8 = 1492.
    const std::uint64_t index_end = tail_offset + before_signature - length_field.size();
    // The last test keeps `index_end - length` from wrapping below zero.
    if (length == 0 || length > max_index_size || length > index_end)
        throw_setup_damaged("invalid index size");
    return Range{index_end - length, length};
}

/// The index holds no offsets: each package ends where the next begins, and the last where the index does.
std::vector<PackageLocation> locate_packages(const ByteReader& content, Range index,
                                             const fs::path& program) {
    const json packages = field(parse_json(text_of(read_bytes(content, index))), "packages");
    std::vector<PackageLocation> locations;
    // The end of the package at hand, moved down by each size in turn. With the index at 1000 and
    // the sizes 300 and 200, the second package starts at 800 and the first at 500. Hence the
    // result has the last package first.
    std::uint64_t end = index.offset;
    for (auto package = packages.rbegin(); package != packages.rend(); ++package) {
        const auto size = field<std::uint64_t>(*package, "size");
        // Must come before the subtraction, which would wrap for a size above `end`, and before
        // that many bytes are allocated and read.
        if (size == 0 || size > end || size > max_package_size)
            throw std::runtime_error("invalid package size");
        end -= size;
        const auto digest = field<std::string>(*package, "sha256");
        if (sha256_hex(read_bytes(content, {end, size})) != digest)
            throw std::runtime_error("a package does not match its hash");
        locations.push_back({program, end, size});
    }
    if (locations.empty()) throw std::runtime_error("no packages");
    return locations;
}

} // namespace

std::vector<PackageLocation> read_bundle_index(const fs::path& program) {
    return read_bundle_index(*platform::open_file(program), program);
}

std::vector<PackageLocation> read_bundle_index(const ByteReader& content, const fs::path& program) {
    const auto index = find_index(content);
    if (!index) return {};
    // Bad JSON, sizes and digests all end as one kind of error for the player, with the original
    // text kept as its detail.
    try {
        return locate_packages(content, *index, program);
    } catch (const std::exception& error) {
        throw_setup_damaged(error.what());
    }
}

void write_bundle(const fs::path& program, const std::vector<fs::path>& packages, const fs::path& output) {
    Bytes bundle = read_whole_file(program);
    json entries = json::array();
    for (const fs::path& package : packages) {
        // The manifest is not used here, but an exception from reading it stops the work before
        // `output` is touched.
        read_package_manifest({package});
        // Size, digest and appended bytes all come from this one read, so they agree even if the
        // file changes meanwhile.
        const Bytes archive = read_whole_file(package);
        entries.push_back({{"size", archive.size()}, {"sha256", sha256_hex(archive)}});
        append(bundle, archive);
    }
    const std::string index = json{{"packages", entries}}.dump();
    append(bundle, bytes_of(index));
    append(bundle, std::bit_cast<LengthField>(std::uint64_t{index.size()}));
    append(bundle, signature());

    platform::write_file_atomic(output, bundle);
    // The mode of a program that other systems can start, whatever mode the one before it had.
    using enum fs::perms;
    fs::permissions(output, owner_all | group_read | group_exec | others_read | others_exec,
                    fs::perm_options::replace);
    // Hashes each package again. The reader also throws for an empty list of packages and for an
    // index above max_index_size, so neither passes as a finished bundle.
    if (read_bundle_index(output).size() != packages.size()) throw std::runtime_error("unreadable bundle");
}

void throw_setup_damaged(const std::string& detail) {
    throw LauncherError(ErrorKind::damaged, "This setup program is incomplete or damaged. Download it again.",
                        detail);
}

} // namespace zvr::launcher
