/*
 * Pins which version texts are accepted, how they are ordered and what a build id looks like.
 * Accepted versions must be written back unchanged.
 */
#include "foundation/build_info.h"
#include "foundation/text.h"
#include "foundation/version.h"

#include <gtest/gtest.h>

namespace zvr::launcher {
namespace {

TEST(Version, ReadsAndWritesBackExactlyItsGrammar) {
    // Six characters and 58 nines make 64, the longest text accepted; one more is refused below.
    const std::string longest = "1.2.3-" + std::string(58, '9');
    for (const char* text :
         {"0.0.0", "4294967295.0.1", "1.2.3-0", "1.2.3-0a.rc-1", "1.2.3--", longest.c_str()})
        EXPECT_EQ(version_text(parse_version(text).value()), text);

    EXPECT_FALSE(parse_version(longest + "9"));
    for (const char* text :
         {"", "1.2", "1.2.3.4", "01.2.3", "4294967296.0.0", "v1.2.3", "1.2.3+build", "1.2.3-", "1.2.3-rc..1",
          "1.2.3-00", "1.2.3-rc_1", " 1.2.3", "1.2.3 ", "1.2.3-a/../b"})
        EXPECT_FALSE(parse_version(text)) << text;
}

TEST(Version, OrdersByPrecedenceWithNonsenseFirst) {
    // Numeric parts compare as numbers, so 9 comes before 10, but mixed ones compare as text, so
    // a10 comes before a9. A release follows its own pre-releases.
    const std::vector<std::string> rising{
        "nonsense",    "0.0.0",         "1.0.0-9",          "1.0.0-10",     "1.0.0-a10",     "1.0.0-a9",
        "1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta.2", "1.0.0-beta.11", "1.0.0",
        "1.0.1",       "1.9.0",         "1.10.0",           "2.0.0"};
    // Pairs of equal entries are included: neither may be less than itself.
    for (std::size_t a = 0; a < rising.size(); ++a)
        for (std::size_t b = 0; b < rising.size(); ++b)
            EXPECT_EQ(version_less(rising[a], rising[b]), a < b) << rising[a] << " and " << rising[b];
    // Two unreadable versions count as equal.
    EXPECT_FALSE(version_less("", "nonsense"));
}

TEST(BuildId, IsAReleaseNumberAndARevision) {
    const auto halves = split(app::build_id(), '+');
    ASSERT_EQ(halves.size(), 2U);
    EXPECT_TRUE(parse_version(halves[0]));
    EXPECT_TRUE(is_lowercase_hex(halves[1], 12));
}

} // namespace
} // namespace zvr::launcher
