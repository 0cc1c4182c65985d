/*
 * Checks the lookup of GDATA resources in a program file and the conversion of memory addresses to
 * file offsets. Programs are linked from a list of resources, read back by name, and then damaged
 * one field at a time to show that every listed fault ends in an empty result. The address
 * conversion is tested apart from this, on a handmade section table.
 */
#include "foundation/binary_fields.h"
#include "older_game/game_data/pe_resources.h"
#include "tests/older_game/fixtures.h"

#include <gtest/gtest.h>

namespace zvr::app {
namespace {

using namespace zvr::test;

constexpr int danish = 1030;
constexpr int german = 1031;
constexpr int english = 1033;

// Keeps a resource that was not found apart from its content, so that tests can compare with plain
// text.
std::optional<std::string> resource_text(ByteView program, std::string_view name) {
    const auto bytes = find_gdata_resource(program, name);
    if (!bytes) return std::nullopt;
    return std::string(text_of(*bytes));
}

TEST(PeResources, ReadsWhatTheResourceCompilerAndTheLinkerWrote) {
    const std::string largest(65536, 'x');
    // BOTH shows that German is preferred. FOREIGN has no German, and its Danish entry, which has
    // the lower language number, is taken.
    const Bytes program = link_program({
        {.name = "BOTH", .content = "danish", .language = danish},
        {.name = "BOTH", .content = "german", .language = german},
        {.name = "FOREIGN", .content = "danish", .language = danish},
        {.name = "FOREIGN", .content = "english", .language = english},
        {.name = "LARGEST", .content = largest},
        {.name = "TOOLARGE", .content = largest + "x"},
        {.name = "EMPTY", .content = ""},
        {.name = "7", .content = "numbered"},
        {.name = "OTHER", .content = "of another type", .type = "FDATA"},
    });
    EXPECT_EQ(resource_text(program, "BOTH"), "german");
    EXPECT_EQ(resource_text(program, "Foreign"), "danish");
    // Compared inside EXPECT_TRUE, so a failure does not print 64 KiB of text. 65,536 bytes is the
    // largest content accepted; TOOLARGE has one more.
    EXPECT_TRUE(resource_text(program, "LARGEST") == largest);
    for (const char* name : {"TOOLARGE", "EMPTY", "7", "OTHER", "BOT", "BOTHER", ""})
        EXPECT_FALSE(find_gdata_resource(program, name)) << name;
}

TEST(PeResources, FindsNothingInADamagedOrForeignProgram) {
    const Bytes program = link_program({{.name = "LETTERS", .content = "abc"}});
    ASSERT_EQ(resource_text(program, "LETTERS"), "abc");

    // The linker lays the tree out level by level: three directories of one entry each come first.
    const std::size_t pe = u32_at(program, 60);
    // A section header starts with its name and holds the file offset of its data 20 bytes further
    // on. All positions below count from there.
    const std::size_t root = u32_at(program, text_of(program).find(".rsrc") + 20);
    // A directory has a header of 16 bytes and entries of 8, so the three start at 0, 24 and 48,
    // and the entry of the third lies at 48 + 16 = 64.
    const std::size_t type_entry = root + 16;
    const std::size_t language_entry = root + 64;
    // The low 16 bits are enough for this small tree and leave out the top bit, which marks a
    // name. At the target stands a 16-bit length and then the letters, so type_name + 3 is the
    // high byte of the first one.
    const std::size_t type_name = root + u16_at(program, type_entry);
    const std::size_t data_entry = root + u16_at(program, language_entry + 4);
    // A patch is a position, a value and a width in bytes, one if left out. The byte at + 7 of an
    // entry carries the bit that tells a directory from data. The size of 60000 stays under the
    // limit for a resource, so the end of the section has to refuse it.
    const std::pair<const char*, Bytes> cases[] = {
        {"no DOS header", cut_to(program, 63)},
        {"no MZ", patched(program, {{1, 'z'}})},
        {"headers beyond the file", patched(program, {{60, 0xFFFFFFF0, 4}})},
        {"no PE", patched(program, {{pe + 3, 1}})},
        {"64-bit", patched(program, {{pe + 24, 0x20B, 2}})},
        {"no sections", patched(program, {{pe + 6, 0, 2}})},
        {"section table cut off", patched(program, {{pe + 6, 0xFFFF, 2}})},
        {"resources cut off", cut_to(program, data_entry)},
        {"entries beyond the table", patched(program, {{root + 14, 0xFFFF, 2}})},
        {"name beyond the table", patched(program, {{type_entry, 0xFFFFFFFF, 4}})},
        {"name beyond ASCII", patched(program, {{type_name + 3, 1}})},
        {"type leads to data", patched(program, {{type_entry + 7, 0}})},
        {"directory beyond the table", patched(program, {{type_entry + 4, 0xFFFFFFFF, 4}})},
        {"language leads to a directory", patched(program, {{language_entry + 7, 0x80}})},
        {"data entry beyond the table", patched(program, {{language_entry + 4, 0x7FFFFFFF, 4}})},
        {"data beyond its section", patched(program, {{data_entry + 4, 60000, 4}})},
    };
    for (const auto& [fault, bytes] : cases)
        EXPECT_FALSE(find_gdata_resource(bytes, "LETTERS")) << fault;
}

TEST(PeResources, TheFirstSectionThatSpansARangeDecidesWhereItLies) {
    // The second section has no virtual size, so its raw size counts as its span.
    const std::vector<PeSection> sections{
        {.virtual_address = 0x1000, .virtual_size = 0x800, .raw_offset = 0x400, .raw_size = 0x200},
        {.virtual_address = 0x1000, .virtual_size = 0, .raw_offset = 0x2000, .raw_size = 0x1000},
        {.virtual_address = 0xFFFFFF00, .virtual_size = 0, .raw_offset = 0xFFFFFFF0, .raw_size = 0x1000},
    };
    constexpr std::uint64_t file_size = 0x2900;
    EXPECT_EQ(rva_to_file_offset(sections, 0x1100, 0x100, file_size), 0x500U);
    // Offset 0x100 plus 0x101 passes the 0x200 stored bytes of the first section but not its
    // virtual size. It therefore decides, and the second section is not tried although it holds
    // the range.
    EXPECT_EQ(rva_to_file_offset(sections, 0x1100, 0x101, file_size), std::nullopt);
    // Just past the first section, so the second answers: 0x2000 + 0x800 = 0x2800, and the range
    // ends exactly at the end of the file.
    EXPECT_EQ(rva_to_file_offset(sections, 0x1800, 0x100, file_size), 0x2800U);
    EXPECT_EQ(rva_to_file_offset(sections, 0x1800, 0x101, file_size), std::nullopt);
    EXPECT_EQ(rva_to_file_offset(sections, 0x0FFF, 1, file_size), std::nullopt);
    // In 32 bits the sum 0xFFFFFFF0 + 0xF0 would wrap to 0xE0 and look like a valid offset.
    EXPECT_EQ(rva_to_file_offset(sections, 0xFFFFFFF0, 0x20, file_size), std::nullopt);
}

} // namespace
} // namespace zvr::app
