/*
 * Pins the text forms of UTC times and of base64 in both directions. Accepted samples must convert
 * there and back exactly. Malformed ones must be refused, times with an empty optional and base64
 * with an exception whose wording is checked.
 */
#include "foundation/base64.h"
#include "foundation/utc_time.h"
#include "tests/support/expect.h"

#include <gtest/gtest.h>

namespace zvr::launcher {
namespace {

TEST(UtcTime, ReadsAndWritesRealMomentsOnly) {
    // Seconds count from 1970, so the moment just before it is -1. Years 0000 and 9999 are the
    // ends of what four digits can write.
    const std::pair<const char*, std::int64_t> moments[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"1969-12-31T23:59:59Z", -1},
        {"2000-02-29T12:34:56Z", 951'827'696},
        {"0000-01-01T00:00:00Z", -62'167'219'200},
        {"9999-12-31T23:59:59Z", 253'402'300'799},
    };
    for (const auto& [text, seconds] : moments) {
        EXPECT_EQ(parse_utc_time(text), seconds);
        EXPECT_EQ(format_utc_time(seconds), text);
    }
    // 1900 divides by 100 but not by 400, so it has no 29 February.
    for (const char* text : {"1900-02-29T00:00:00Z", "2024-04-31T00:00:00Z", "2024-00-10T00:00:00Z",
                             "2024-01-01T24:00:00Z", "2024-01-01T00:60:00Z", "2024-01-01T00:00:60Z",
                             "2024-01-01t00:00:00Z", "2024-01-01T00:00:00.0Z", "2024-01- 1T00:00:00Z", ""})
        EXPECT_EQ(parse_utc_time(text), std::nullopt) << text;
}

TEST(Base64, HasOneTextForEachByteSequence) {
    // The bytes FF EF split into the six-bit groups 63, 62 and 60, which are '/', '+' and '8'.
    const std::pair<std::string_view, const char*> pairs[] = {{"", ""},
                                                              {"\xFF", "/w=="},
                                                              {"\xFF\xEF", "/+8="},
                                                              {"foobar", "Zm9vYmFy"},
                                                              {"foobarf", "Zm9vYmFyZg=="}};
    for (const auto& [bytes, text] : pairs) {
        EXPECT_EQ(base64_encode(bytes_of(bytes)), text);
        EXPECT_EQ(text_of(base64_decode(text)), bytes);
    }
    // In AB== the B is 1, a bit that belongs to no byte. AA== already stands for the same zero
    // byte, so a second spelling is refused.
    const std::pair<const char*, const char*> refusals[] = {
        {"AAAAA", "invalid base64 length"}, {"A===", "invalid base64"}, {"AA=A", "invalid base64"},
        {"AA==AAAA", "invalid base64"},     {"AA-_", "invalid base64"}, {"AB==", "non-canonical base64"}};
    for (const auto& [text, reason] : refusals)
        EXPECT_STREQ(test::thrown_by<std::runtime_error>([&] { base64_decode(text); }).what(), reason)
            << text;
}

} // namespace
} // namespace zvr::launcher
