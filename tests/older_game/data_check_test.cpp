/*
 * Checks how the resource index of a data file is parsed and how check_game_data reports the first
 * thing it cannot use. Both tests begin with an index of empty entries and patch single faults
 * into it. The second test supplies the missing items one by one, so its steps must keep the order
 * in which check_game_data looks at them.
 */
#include "foundation/platform/folders.h"
#include "older_game/game_data/data_check.h"
#include "older_game/game_data/font_cache.h"
#include "older_game/game_data/resource_index.h"
#include "tests/older_game/fixtures.h"
#include "tests/support/expect.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace zvr::app {
namespace {

namespace fs = std::filesystem;
using namespace zvr::test;

/// The index of the smallest data file: every resource is empty.
Bytes empty_index() {
    // 3400 bytes make 425 entries of 8 bytes, each a 4-byte offset and a 4-byte size. Every offset
    // points to 3400, just behind the index, and the sizes stay zero.
    Bytes index(3400);
    for (std::size_t at = 0; at < index.size(); at += 8)
        index = patched(std::move(index), {{at, 3400, 4}});
    return index;
}

TEST(ResourceIndex, AcceptsOnlyEntriesBetweenTheIndexAndTheEndOfTheFile) {
    using enum ResourceIndexError::Code;
    constexpr std::size_t last = 424 * std::size_t{8};
    // The last entry ends at 4000 + 1000 = 5000, exactly the file size used below, which is still
    // allowed.
    const Bytes index = patched(empty_index(), {{last, 4000, 4}, {last + 4, 1000, 4}});
    const ResourceEntry entry = parse_resource_index(index, 5000).value().back();
    EXPECT_EQ(entry.offset, 4000U);
    EXPECT_EQ(entry.size, 1000U);

    // The number in an error is the entry at fault, or 425 when the index or file is too short as
    // a whole. In the last case 3400 + 0xFFFFFFFF would wrap to 3399 in 32 bits and look valid.
    const std::tuple<Bytes, std::uint64_t, ResourceIndexError> cases[] = {
        {cut_to(index, 3399), 0, {index_too_short, 425}},
        {index, 3399, {file_too_short, 425}},
        {index, 4999, {entry_beyond_file, 424}},
        {patched(index, {{8, 3399, 4}}), 4999, {entry_inside_index, 1}},
        {patched(index, {{4, 0xFFFFFFFF, 4}}), 5000, {entry_beyond_file, 0}},
    };
    for (const auto& [bytes, file_size, error] : cases) {
        const auto result = parse_resource_index(bytes, file_size);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), error);
    }
}

TEST(DataCheck, NamesTheFirstUnusableThingUntilThereIsNone) {
    const TempFolder temp;
    GameDataPaths paths;
    paths.dat = temp / "quorbin.dat";
    // Holds paths by reference, so each call sees the changes made since the last one.
    const auto expect_unusable = [&](const std::string& item) {
        EXPECT_EQ(thrown_by<std::runtime_error>([&] { check_game_data(paths); }).what(),
                  "the game data has no usable " + item);
    };

    expect_unusable("quorbin.dat");
    write_bytes(paths.dat, cut_to(empty_index(), 3399));
    expect_unusable("quorbin.dat");
    // Gives entry 0 a size of 1, so it ends at 3401 in a file of 3400 bytes.
    write_bytes(paths.dat, patched(empty_index(), {{4, 1}}));
    expect_unusable("resource index in quorbin.dat");
    write_bytes(paths.dat, empty_index());

    const std::string font = read_text(extract_system_fonts(sample_program(), temp.path()));
    paths.font8 = temp / "8/font.bin";
    expect_unusable("system font");
    // The six font is looked for beside the eight font, with the first 8 of the file name turned
    // into a 6; the folder's own 8 stays.
    paths.font8 = temp / "8/font88.bin";
    const fs::path font6 = temp / "8/font68.bin";
    write_text(paths.font8, "no font");
    write_text(font6, font);
    expect_unusable("system fonts");
    write_text(paths.font8, font);
    // One byte over the limit; 65536 bytes are still accepted, zero padding included.
    fs::resize_file(font6, 65537);
    expect_unusable("system fonts");
    fs::resize_file(font6, 65536);

    expect_unusable("Brimholt.exe");
    paths.exe = temp / "Brimholt.exe";
    // One changed byte is enough for the wheel texture to be refused.
    write_bytes(paths.exe, patched(sample_program(), {{511999, 1}}));
    expect_unusable("wheel texture");
    write_bytes(paths.exe, sample_program());

    EXPECT_EQ(check_game_data(paths),
              "{\"dat\":" + json_quote_path(paths.dat) + ",\"executable\":" + json_quote_path(paths.exe) +
                  ",\"font8\":" + json_quote_path(paths.font8) +
                  ",\"font6\":" + json_quote_path(paths.font8.parent_path() / "font68.bin") +
                  R"(,"from_executable":["wheel","smoke","weapons","debris","names"]})");
}

TEST(DataCheck, QuotesPathsForJson) {
    // Backslashes and quotes are escaped, the tab is left out, and the umlaut passes through
    // unescaped.
    EXPECT_EQ(json_quote_path(L"C:\\a \"b\"\t\u00E4"), "\"C:\\\\a \\\"b\\\"\u00E4\"");
}

} // namespace
} // namespace zvr::app
