/*
 * Finds where files lie in an ISO 9660 image. The constructor walks the volume descriptors up to
 * the terminator and settles on one root folder, the Joliet one if there is one, and with it on
 * how names are decoded. `list` then reads a folder's bytes and turns its records into entries,
 * whose offsets and sizes are reported as stored. Every length is tested before it is used to step
 * or to slice.
 */
#include "older_game/iso9660/image.h"

#include "foundation/binary_fields.h"
#include "foundation/text.h"

#include <algorithm>
#include <array>
#include <optional>

namespace zvr::launcher::iso9660 {

namespace {

constexpr std::size_t block_bytes = 2048;
// Bounds what `list` allocates, as a folder's size comes straight from the image.
constexpr std::uint64_t max_folder_bytes = 1 * MiB;

// Volume descriptors.
using Descriptor = std::array<std::uint8_t, block_bytes>;
constexpr std::uint64_t first_descriptor_block = 16;
// Ends the walk in an image that has no terminator.
constexpr std::size_t max_descriptors = 64;
constexpr std::uint8_t primary_type = 1;
constexpr std::uint8_t supplementary_type = 2;
constexpr std::uint8_t terminator_type = 255;
constexpr std::size_t escape_sequences_at = 88;
constexpr std::size_t block_size_at = 128;
constexpr std::size_t root_record_at = 156;

// Directory records.
constexpr std::size_t min_record_bytes = 34;
constexpr std::size_t attribute_blocks_at = 1;
constexpr std::size_t extent_at = 2;
constexpr std::size_t data_length_at = 10;
constexpr std::size_t flags_at = 25;
constexpr std::size_t unit_size_at = 26;
constexpr std::size_t gap_size_at = 27;
constexpr std::size_t identifier_length_at = 32;
constexpr std::size_t identifier_at = 33;
constexpr std::uint8_t directory_flag = 0x02;
constexpr std::uint8_t multi_extent_flag = 0x80;

// A failure at index 0 means that this is no ISO image at all. Once one descriptor has been
// recognised, the same failures mean an image that is cut off or damaged.
Descriptor read_descriptor(const ByteReader& reader, std::size_t index) {
    const bool first = index == 0;
    // Index 0 lies at 16 * 2048 = 32768.
    const std::uint64_t offset = (first_descriptor_block + index) * block_bytes;
    if (!range_fits(offset, block_bytes, reader.size()))
        throw Error(first ? ErrorKind::not_iso : ErrorKind::incomplete, "volume descriptors");

    Descriptor descriptor;
    reader.read_at(offset, descriptor);
    // Byte 0 is the descriptor's type; the standard's identifier follows it.
    if (text_of(descriptor).substr(1, 5) != "CD001")
        throw Error(first ? ErrorKind::not_iso : ErrorKind::damaged, "volume descriptor");
    return descriptor;
}

// The three escape sequences stand for the three levels of UCS-2 that Joliet allows.
bool is_joliet(const Descriptor& descriptor) {
    const std::string_view escape = text_of(descriptor).substr(escape_sequences_at, 3);
    return descriptor[0] == supplementary_type && (escape == "%/@" || escape == "%/C" || escape == "%/E");
}

Entry root_of(const Descriptor& descriptor) {
    // Offsets are computed in blocks of 2048 bytes, so with another block size each of them would
    // be wrong.
    if (u16_at(descriptor, block_size_at) != block_bytes)
        throw Error(ErrorKind::unsupported, "logical block size");
    // Read with primary names even for Joliet, because the root's identifier is a single byte.
    return parse_record(ByteView(descriptor).subspan(root_record_at, min_record_bytes), Names::primary);
}

struct Roots {
    std::optional<Entry> primary;
    std::optional<Entry> joliet;
};

Roots read_roots(const ByteReader& reader) {
    Roots roots;
    for (std::size_t index = 0;; ++index) {
        const Descriptor descriptor = read_descriptor(reader, index);
        if (descriptor[0] == terminator_type) return roots;
        // Comes after the terminator test, so the 64th descriptor may still be the terminator but
        // nothing else.
        if (index + 1 == max_descriptors) throw Error(ErrorKind::damaged, "too many volume descriptors");
        // The first descriptor of each kind counts; later ones are passed over.
        if (!roots.primary && descriptor[0] == primary_type) roots.primary = root_of(descriptor);
        if (!roots.joliet && is_joliet(descriptor)) roots.joliet = root_of(descriptor);
    }
}

// Only for a record that `parse_record` has accepted, which proves that the identifier lies inside
// it.
ByteView identifier_of(ByteView record) {
    return record.subspan(identifier_at, record[identifier_length_at]);
}

// The folder itself is stored as the single byte 0, its parent as the single byte 1.
bool is_self_or_parent(ByteView record) {
    const ByteView identifier = identifier_of(record);
    return identifier.size() == 1 && identifier[0] <= 1;
}

/// A primary name has one byte for each character, a Joliet name two, the high one first.
std::string decode_name(ByteView identifier, Names names) {
    const std::size_t width = names == Names::joliet ? 2 : 1;
    std::string name;
    // An odd byte at the end of a Joliet name is dropped.
    for (std::size_t at = 0; at + width <= identifier.size(); at += width) {
        const bool beyond_one_byte = width == 2 && identifier[at] != 0;
        const char c = static_cast<char>(identifier[at + width - 1]);
        // In a Joliet name, bytes 00 41 give "A", but 01 41 give "?", since the high byte is not
        // zero.
        name += !beyond_one_byte && is_printable_ascii(c) ? c : '?';
    }
    return name;
}

/// "NAME.;1" is how a disc spells "NAME".
std::string without_suffixes(std::string name) {
    // Cuts only a semicolon followed by nothing but digits: "NAME.;1" becomes "NAME." and then
    // "NAME", while "TRACK01" stays whole. A name of digits alone has no such position and is
    // kept.
    const std::size_t last_non_digit = name.find_last_not_of("0123456789");
    if (last_non_digit != std::string::npos && name[last_non_digit] == ';') name.resize(last_non_digit);
    if (name.ends_with('.')) name.pop_back();
    return name;
}

/// Records never cross the end of a block; a length of zero stands where no more of them fit.
void append_records(ByteView block, Names names, std::vector<Entry>& entries) {
    while (!block.empty() && block[0] != 0) {
        // Must come before the two steps below: it throws unless the record's length is at least
        // 34 and within the block. That lets the identifier be read and makes each step go
        // forward, so the loop ends.
        Entry entry = parse_record(block, names);
        if (!is_self_or_parent(block)) entries.push_back(std::move(entry));
        block = block.subspan(block[0]);
    }
}

} // namespace

Image::Image(const ByteReader* image_reader) : reader(image_reader) {
    const Roots roots = read_roots(*reader);
    // Required even when a Joliet volume is there.
    if (!roots.primary) throw Error(ErrorKind::damaged, "no primary volume");
    names = roots.joliet ? Names::joliet : Names::primary;
    root_folder = roots.joliet.value_or(*roots.primary);
    if (!root_folder.is_dir) throw Error(ErrorKind::damaged, "root folder");
}

std::vector<Entry> Image::list(const Entry& folder) const {
    // A folder in several parts cannot be read from one offset and size.
    if (!folder.plain || folder.size > max_folder_bytes) throw Error(ErrorKind::unsupported, "folder size");
    // The entry's position comes unchecked from its record, so it is tested here before the read.
    if (!range_fits(folder.offset, folder.size, reader->size())) throw Error(ErrorKind::incomplete, "folder");

    Bytes records(folder.size);
    reader->read_at(folder.offset, records);
    std::vector<Entry> entries;
    // Each block is parsed on its own, so a zero length ends only that block and the next one is
    // still read. The last piece may be shorter than a block.
    for (std::size_t at = 0; at < records.size(); at += block_bytes)
        append_records(ByteView(records).subspan(at, std::min(block_bytes, records.size() - at)), names,
                       entries);
    return entries;
}

Entry parse_record(ByteView bytes, Names names) {
    // The order of the tests matters: byte 32 is read only once the record is known to have at
    // least 34 bytes. An identifier of 12 bytes needs a length of at least 33 + 12 = 45.
    const std::size_t length = bytes.empty() ? 0 : bytes[0];
    if (length > bytes.size() || length < min_record_bytes ||
        length < identifier_at + bytes[identifier_length_at])
        throw Error(ErrorKind::damaged, "directory record");

    // The data starts after the extended attribute blocks: extent 100 with one such block gives
    // 101 * 2048 = 206848. The sum is 64 bits wide so that it cannot wrap.
    const std::uint64_t first_block = std::uint64_t{u32_at(bytes, extent_at)} + bytes[attribute_blocks_at];
    const bool interleaved = bytes[unit_size_at] != 0 || bytes[gap_size_at] != 0;
    return {.name = without_suffixes(decode_name(identifier_of(bytes), names)),
            .offset = first_block * block_bytes,
            .size = u32_at(bytes, data_length_at),
            .is_dir = (bytes[flags_at] & directory_flag) != 0,
            .plain = (bytes[flags_at] & multi_extent_flag) == 0 && !interleaved};
}

} // namespace zvr::launcher::iso9660
