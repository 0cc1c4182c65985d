/*
 * Tests the ISO 9660 reader on images assembled byte by byte. Records go into descriptors, and
 * descriptors and root folders go into an image, which root_names opens from memory and lists. The
 * primary and Joliet roots lie in different blocks and hold different names, so a listing shows
 * which root was followed. The last tests parse single directory records without an image.
 */
#include "older_game/iso9660/image.h"
#include "tests/older_game/fixtures.h"
#include "tests/support/expect.h"
#include "tests/support/memory_reader.h"

#include <gmock/gmock.h>

// Images put together by hand, for the faults that no mastering tool makes.
namespace zvr::launcher::iso9660 {
namespace {

using namespace std::string_view_literals;
using namespace zvr::test;
using testing::ElementsAre;

constexpr std::size_t block = 2048;
constexpr std::size_t first_descriptor = 16 * block;
constexpr std::uint32_t primary_root_block = 100;
constexpr std::uint32_t joliet_root_block = 101;
constexpr std::size_t primary_root = primary_root_block * block;

// Lengthens the bytes with zeros if the piece reaches beyond them, but never shortens them.
Bytes with(Bytes bytes, std::size_t offset, ByteView piece) {
    bytes.resize(std::max(bytes.size(), offset + piece.size()));
    std::ranges::copy(piece, std::span(bytes).subspan(offset).begin());
    return bytes;
}

Bytes record(std::string_view identifier) {
    const auto length = static_cast<std::uint32_t>(identifier.size());
    // The identifier follows 33 fixed bytes. For "P" the record is 34 bytes long, with 34 in byte
    // 0 and 1 in byte 32; the fields not set here are zero.
    return patched(with({}, 33, bytes_of(identifier)), {{0, 33 + length}, {32, length}});
}

Bytes descriptor(std::uint8_t type, std::uint32_t root_block = 0, std::string_view escape = {}) {
    // The root's identifier is a single zero byte, which would be lost without the sv suffix. The
    // patches set its block, its size of one block and the folder flag. Of numbers stored in both
    // byte orders, only the little-endian half is filled in.
    const Bytes root = patched(record("\0"sv), {{2, root_block, 4}, {10, block, 4}, {25, 2}});
    const Bytes bytes = with(with(with(Bytes(block), 1, bytes_of("CD001")), 88, bytes_of(escape)), 156, root);
    return patched(bytes, {{0, type}, {128, block, 2}});
}

const Bytes boot = descriptor(0);
const Bytes primary = descriptor(1, primary_root_block);
const Bytes joliet = descriptor(2, joliet_root_block, "%/E");
const Bytes terminator = descriptor(255);

/// The primary root holds the file "P", the Joliet root the file "J".
Bytes image_of(const std::vector<Bytes>& descriptors) {
    // Ends right after the Joliet root, so both roots are whole blocks.
    Bytes image((joliet_root_block + 1) * block);
    for (std::size_t i = 0; i < descriptors.size(); ++i)
        image = with(std::move(image), first_descriptor + i * block, descriptors[i]);
    return with(with(image, primary_root, record("P")), joliet_root_block * block, record("\0J"sv));
}

Bytes image_with_descriptor_count(std::size_t count) {
    // The count includes the primary descriptor and the terminator. Even 65 descriptors from block
    // 16 on end well before the roots at block 100.
    std::vector<Bytes> descriptors(count, boot);
    descriptors.front() = primary;
    descriptors.back() = terminator;
    return image_of(descriptors);
}

Bytes primary_of_root_size(std::uint32_t size) {
    // The root record starts at byte 156 of the descriptor, and its size field 10 bytes further
    // on.
    return patched(primary, {{156 + 10, size, 4}});
}

std::vector<std::string> root_names(const Bytes& bytes) {
    // The image is given a pointer to the reader, which must outlive it.
    const MemoryReader reader(bytes);
    const Image image(&reader);
    std::vector<std::string> names;
    for (const Entry& entry : image.list(image.root()))
        names.push_back(entry.name);
    return names;
}

TEST(IsoImage, ListsTheFirstJolietRootOrElseTheFirstPrimaryOne) {
    // Descriptors that must not win point to the other root, so choosing one would list the wrong
    // name. A Joliet volume needs type 2, one of the escapes ending in @, C or E, and a place
    // before the terminator; 64 descriptors are still accepted.
    const std::pair<Bytes, std::string> cases[] = {
        {image_of({boot, primary, descriptor(1, joliet_root_block), terminator}), "P"},
        {image_of({primary, descriptor(2, joliet_root_block, "%/F"), terminator}), "P"},
        {image_of({primary, descriptor(3, joliet_root_block, "%/E"), terminator}), "P"},
        {image_of({primary, terminator, joliet}), "P"},
        {image_with_descriptor_count(64), "P"},
        {image_of({primary, joliet, descriptor(2, primary_root_block, "%/E"), terminator}), "J"},
        {image_of({descriptor(2, joliet_root_block, "%/@"), primary, terminator}), "J"},
        {image_of({primary, descriptor(2, joliet_root_block, "%/C"), terminator}), "J"},
    };
    int number = 0;
    for (const auto& [image, name] : cases) {
        SCOPED_TRACE(number++);
        EXPECT_THAT(root_names(image), ElementsAre(name));
    }
}

TEST(IsoImage, SkipsItsOwnAndItsParentsRecordAndTheUnusedEndOfABlock) {
    Bytes image = image_of({primary_of_root_size(1 * MiB), terminator});
    // Each of these records is 34 bytes long, so the two follow "P" directly, at 34 and 68.
    image = with(with(image, primary_root + 34, record("\0"sv)), primary_root + 68, record("\1"));
    // The byte after the third record is zero, which ends this block's records. BEHIND_A_ZERO is
    // therefore passed over, and reading goes on at the next block.
    image =
        with(with(image, primary_root + 200, record("BEHIND_A_ZERO")), primary_root + block, record("NEXT"));
    // The folder is 1 MiB, the largest size accepted, and must be there in full.
    image.resize(primary_root + 1 * MiB);
    EXPECT_THAT(root_names(image), ElementsAre("P", "NEXT"));
}

TEST(IsoImage, NamesWhatIsWrongWithABadImage) {
    using enum ErrorKind;
    const Bytes good = image_of({primary, terminator});
    Bytes crossing = image_of({primary_of_root_size(2 * block), terminator});
    // Records of 200 bytes start at 0, 200 and so on up to 2000. The last would end at 2200,
    // across the block's end at 2048, although the folder itself goes on.
    for (std::size_t at = 0; at < block; at += 200)
        crossing = with(crossing, primary_root + at, patched(record("A"), {{0, 200}}));

    // Cut one byte before the first descriptor is complete, the image is not recognised as ISO at
    // all; with that descriptor whole, it counts as incomplete. Several cases sit one step past a
    // limit: 65 descriptors, or a folder of 1 MiB + 1. A folder size of 20 is too small for the
    // 34-byte record in it.
    const std::tuple<Bytes, ErrorKind, std::string> cases[] = {
        {{}, not_iso, "volume descriptors"},
        {cut_to(good, first_descriptor + block - 1), not_iso, "volume descriptors"},
        {cut_to(good, first_descriptor + block), incomplete, "volume descriptors"},
        {patched(good, {{first_descriptor + 5, '2'}}), not_iso, "volume descriptor"},
        {image_of({primary}), damaged, "volume descriptor"},
        {image_with_descriptor_count(65), damaged, "too many volume descriptors"},
        {image_of({joliet, terminator}), damaged, "no primary volume"},
        {image_of({primary, patched(joliet, {{128, 4096, 2}}), terminator}), unsupported,
         "logical block size"},
        {image_of({patched(primary, {{156 + 25, 0}}), terminator}), damaged, "root folder"},
        {image_of({patched(primary, {{156, 35}}), terminator}), damaged, "directory record"},
        {patched(good, {{primary_root, 33}, {primary_root + 32, 0}}), damaged, "directory record"},
        {patched(good, {{primary_root + 32, 2}}), damaged, "directory record"},
        {image_of({primary_of_root_size(20), terminator}), damaged, "directory record"},
        {crossing, damaged, "directory record"},
        {image_of({primary_of_root_size(1 * MiB + 1), terminator}), unsupported, "folder size"},
        {image_of({patched(primary, {{156 + 25, 0x82}}), terminator}), unsupported, "folder size"},
        {cut_to(good, primary_root + block - 1), incomplete, "folder"},
        {image_of({descriptor(1, 0xFFFFFFFF), terminator}), incomplete, "folder"},
    };
    int number = 0;
    for (const auto& [image, kind, subject] : cases) {
        // The cases have no names, so the trace gives the position of the one that fails.
        SCOPED_TRACE(number++);
        const auto error = thrown_by<Error>([&] { root_names(image); });
        EXPECT_EQ(error.kind, kind);
        EXPECT_EQ(error.what(), subject);
    }
}

TEST(IsoRecord, DecodesAndTrimsNames) {
    // One version suffix goes first, then one final dot: "NAME.;12" becomes "NAME", but "A;1;2"
    // keeps ";1". A semicolon followed by anything but digits stays. Joliet names are read as
    // two-byte units with the high byte first, so 01 62 becomes a question mark and not "b", and
    // an odd last byte is dropped.
    const std::tuple<std::string_view, Names, std::string_view> cases[] = {
        {"README.TXT;1", Names::primary, "README.TXT"},
        {"NAME.;12", Names::primary, "NAME"},
        {"DATA..", Names::primary, "DATA."},
        {"A;1;2", Names::primary, "A;1"},
        {"FILE;", Names::primary, "FILE"},
        {"FILE;A", Names::primary, "FILE;A"},
        {"123", Names::primary, "123"},
        {";1", Names::primary, ""},
        {"\x1F ~\x7F\xE4", Names::primary, "? ~??"},
        {"\0a\0\xE4\1b\0;\0001"sv, Names::joliet, "a??"},
        {"\0a\0bc"sv, Names::joliet, "ab"},
    };
    for (const auto& [identifier, names, expected] : cases)
        EXPECT_EQ(parse_record(record(identifier), names).name, expected);
}

TEST(IsoRecord, TellsWhereTheBytesLieAndWhetherInOnePiece) {
    // Byte 1 counts blocks that lie before the file's data and are added to its start. 0xFFFFFFFF
    // + 3 would wrap to 2 in 32 bits, so the offset must be worked out in 64.
    const Bytes far = patched(record("A"), {{1, 3}, {2, 0xFFFFFFFF, 4}, {10, 0xFFFFFFFE, 4}});
    const Entry entry = parse_record(far, Names::primary);
    EXPECT_EQ(entry.offset, (0xFFFFFFFFULL + 3) * block);
    EXPECT_EQ(entry.size, 0xFFFFFFFEU);
    EXPECT_TRUE(entry.plain);

    // A further extent, flagged by 0x80, or a nonzero value in either interleaving byte means the
    // data is not one continuous piece.
    for (const Patch patch : {Patch{25, 0x80}, Patch{26, 1}, Patch{27, 1}})
        EXPECT_FALSE(parse_record(patched(far, {patch}), Names::primary).plain) << patch.offset;
}

} // namespace
} // namespace zvr::launcher::iso9660
