/*
 * Finds one named resource inside the raw bytes of a 32-bit Windows program. The headers give the
 * sections, the sections turn addresses of the loaded program into file offsets, and through them
 * the resource table is reached. Its tree is walked from type to name to language, which ends at a
 * data entry whose address goes through the same sections once more. Ranges are checked before
 * they are read, and a failure at one step ends the lookup with an empty result.
 */
#include "older_game/game_data/pe_resources.h"

#include "foundation/binary_fields.h"
#include "older_game/game_data/file_names.h"

#include <algorithm>
#include <string>

namespace zvr::app {

namespace {

using namespace std::string_view_literals;

constexpr std::size_t dos_header_bytes = 64;
constexpr std::size_t pe_offset_at = 60;

// Counted from the PE signature.
constexpr std::size_t section_count_at = 6;
constexpr std::size_t optional_header_size_at = 20;
constexpr std::size_t optional_header_at = 24;
// 24 to the optional header, 96 on to its data directories and 2 * 8 to the third of them, the
// resource table, make 136. The 96 holds for PE32 and not for PE32+, hence the test of the magic
// number.
constexpr std::size_t resource_range_at = 136;

constexpr std::uint16_t pe32_magic = 0x10B;
constexpr std::size_t section_header_bytes = 40;
/// A range of the loaded program is stored as its relative virtual address and its size.
constexpr std::size_t range_bytes = 8;

constexpr std::size_t directory_header_bytes = 16;
constexpr std::size_t named_count_at = 12;
constexpr std::size_t numbered_count_at = 14;
constexpr std::size_t directory_entry_bytes = 8;
constexpr std::uint32_t german_language = 1031;

struct DirectoryEntry {
    // In `name` the bit marks an offset to a stored name instead of a number, in `target` an
    // offset to another directory instead of a data entry. A target of 0x8000'0030 is the
    // directory at 0x30.
    static constexpr std::uint32_t high_bit = 0x8000'0000;

    std::uint32_t name;
    std::uint32_t target;

    bool is_named() const { return (name & high_bit) != 0; }
    bool is_subdirectory() const { return (target & high_bit) != 0; }
    std::uint32_t name_offset() const { return name & ~high_bit; }
    std::uint32_t target_offset() const { return target & ~high_bit; }
};

/// The file from its PE signature on, when it is PE32 and reaches through the resource table's range.
std::optional<ByteView> pe32_headers(ByteView program) {
    if (program.size() < dos_header_bytes || !text_of(program).starts_with("MZ")) return std::nullopt;
    const std::uint32_t start = u32_at(program, pe_offset_at);
    // Covers 136 + 8 = 144 bytes from the signature, so the fixed fields read from the headers
    // later need no check of their own.
    if (!range_fits(start, resource_range_at + range_bytes, program.size())) return std::nullopt;
    const ByteView headers = program.subspan(start);
    // The sv suffix keeps the two zero bytes; as a plain C string the signature would end after
    // "PE".
    if (!text_of(headers).starts_with("PE\0\0"sv)) return std::nullopt;
    if (u16_at(headers, optional_header_at) != pe32_magic) return std::nullopt;
    return headers;
}

/// None when the table is cut off.
std::vector<PeSection> read_sections(ByteView headers) {
    const std::size_t count = u16_at(headers, section_count_at);
    // The optional header's size is stored, and the section table begins behind it: with 224
    // bytes, at 24 + 224 = 248.
    const std::size_t table = optional_header_at + u16_at(headers, optional_header_size_at);
    if (!range_fits(table, count * section_header_bytes, headers.size())) return {};

    std::vector<PeSection> sections;
    for (std::size_t i = 0; i < count; ++i) {
        const ByteView header = headers.subspan(table + i * section_header_bytes, section_header_bytes);
        sections.push_back({.virtual_address = u32_at(header, 12),
                            .virtual_size = u32_at(header, 8),
                            .raw_offset = u32_at(header, 20),
                            .raw_size = u32_at(header, 16)});
    }
    return sections;
}

/// The bytes of `program` that the stored range at the start of `range` stands for.
std::optional<ByteView> bytes_in_range(ByteView program, const std::vector<PeSection>& sections,
                                       ByteView range) {
    const std::uint32_t size = u32_at(range, 4);
    const auto offset = rva_to_file_offset(sections, u32_at(range, 0), size, program.size());
    if (!offset) return std::nullopt;
    return program.subspan(*offset, size);
}

/// None when the directory is cut off.
std::vector<DirectoryEntry> read_directory(ByteView resource, std::uint64_t directory) {
    if (!range_fits(directory, directory_header_bytes, resource.size())) return {};
    const std::size_t count = std::size_t{u16_at(resource, directory + named_count_at)} +
                              u16_at(resource, directory + numbered_count_at);
    const ByteView stored = resource.subspan(directory + directory_header_bytes);
    if (count * directory_entry_bytes > stored.size()) return {};

    std::vector<DirectoryEntry> entries;
    for (std::size_t at = 0; at < count * directory_entry_bytes; at += directory_entry_bytes)
        entries.push_back({.name = u32_at(stored, at), .target = u32_at(stored, at + 4)});
    return entries;
}

/// A stored name is a count of UTF-16 units, then the units.
bool stored_name_is(ByteView resource, std::size_t offset, std::string_view name) {
    constexpr std::size_t unit_bytes = 2;
    constexpr std::uint16_t last_ascii = 0x7F;
    if (!range_fits(offset, (1 + name.size()) * unit_bytes, resource.size())) return false;
    if (u16_at(resource, offset) != name.size()) return false;

    std::string stored;
    for (std::size_t i = 1; i <= name.size(); ++i) {
        const std::uint16_t unit = u16_at(resource, offset + i * unit_bytes);
        // Must come before the narrowing to char: 0x0141 would otherwise turn into 0x41, an "A",
        // and could match a name it is not.
        if (unit > last_ascii) return false;
        stored += static_cast<char>(unit);
    }
    return same_name(stored, name);
}

/// The offset of the data entry to use among the languages of one resource.
std::optional<std::uint32_t> choose_language(const std::vector<DirectoryEntry>& languages) {
    std::optional<std::uint32_t> first;
    // German wins wherever it stands: for 1033 then 1031, the second is taken. A named entry has
    // the high bit set and so cannot equal 1031.
    for (const DirectoryEntry& entry : languages) {
        if (entry.is_subdirectory()) continue;
        if (entry.name == german_language) return entry.target_offset();
        if (!first) first = entry.target_offset();
    }
    return first;
}

/// The data entry's range, reached through the tree's three levels: type, name, language.
std::optional<ByteView> find_data_range(ByteView resource, std::string_view name) {
    const auto names = find_resource_entry(resource, 0, "GDATA");
    if (!names) return std::nullopt;
    const auto languages = find_resource_entry(resource, *names, name);
    if (!languages) return std::nullopt;
    const auto data_entry = choose_language(read_directory(resource, *languages));
    // A data entry begins with the address and the size of its data, which are all that is needed
    // here. That address is relative to the loaded program, unlike the tree's offsets, which count
    // from the start of the table.
    if (!data_entry || !range_fits(*data_entry, range_bytes, resource.size())) return std::nullopt;
    return resource.subspan(*data_entry, range_bytes);
}

} // namespace

std::optional<std::uint64_t> rva_to_file_offset(const std::vector<PeSection>& sections, std::uint32_t rva,
                                                std::uint32_t length, std::uint64_t file_size) {
    // With a section at address 0x1000, raw offset 0x400, raw size 0x200 and virtual size 0x300,
    // 0x20 bytes at 0x1010 lie at 0x410 in the file. 0x10 bytes at 0x1250 are within the section
    // but past its stored part, so the answer is empty.
    for (const PeSection& section : sections) {
        // Also keeps the unsigned subtraction below from wrapping.
        if (rva < section.virtual_address) continue;
        const std::uint64_t within = rva - section.virtual_address;
        if (!range_fits(within, length, std::max(section.raw_size, section.virtual_size))) continue;

        const std::uint64_t offset = section.raw_offset + within;
        if (!range_fits(within, length, section.raw_size) || !range_fits(offset, length, file_size)) break;
        return offset;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> find_resource_entry(ByteView resource, std::uint64_t directory,
                                                 std::string_view name) {
    // One directory is read per call, and find_data_range goes down a fixed number of levels, so
    // offsets that lead back up the tree cannot cause a loop.
    for (const DirectoryEntry& entry : read_directory(resource, directory))
        if (entry.is_named() && entry.is_subdirectory() &&
            stored_name_is(resource, entry.name_offset(), name))
            return entry.target_offset();
    return std::nullopt;
}

std::optional<Bytes> find_gdata_resource(ByteView program, std::string_view name) {
    const auto headers = pe32_headers(program);
    if (!headers) return std::nullopt;
    const std::vector<PeSection> sections = read_sections(*headers);
    const auto resource = bytes_in_range(program, sections, headers->subspan(resource_range_at));
    if (!resource) return std::nullopt;
    const auto range = find_data_range(*resource, name);
    if (!range) return std::nullopt;
    const auto data = bytes_in_range(program, sections, *range);
    if (!data || data->empty() || data->size() > max_resource_bytes) return std::nullopt;
    // The copy lets the result outlive the program's bytes.
    return Bytes(data->begin(), data->end());
}

} // namespace zvr::app
