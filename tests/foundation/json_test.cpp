/*
 * Pins how strictly JSON text is parsed and how single fields are taken out of it. Syntax errors
 * surface as the library's own parse error, while depth and most field errors carry a fixed
 * wording that the tests compare through one helper.
 */
#include "foundation/json.h"
#include "tests/support/expect.h"

#include <gtest/gtest.h>

namespace zvr::launcher {
namespace {

std::string refusal(auto&& action) {
    return test::thrown_by<std::runtime_error>(action).what();
}

TEST(Json, IsOneStrictValueOfLimitedDepth) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the bytes after an embedded zero. A plain C string would end there and
    // hide the garbage.
    for (const std::string_view text : {""sv, "1 2"sv, R"({"a":1,})"sv, "1 // comment"sv, "123\0"sv,
                                        "123\0 4"sv, "{}\0garbage"sv, "\0{}"sv, "\"a\0b\""sv})
        EXPECT_THROW(parse_json(text), nlohmann::json::parse_error) << text;
    // An editor may save a settings file with a byte-order mark.
    EXPECT_EQ(parse_json("\xEF\xBB\xBF {\"a\": 1} \n"), nlohmann::json({{"a", 1}}));

    const auto nested = [](std::size_t depth, const char* inner) {
        return parse_json(std::string(depth, '[') + inner + std::string(depth, ']'));
    };
    // Twenty-five arrays are the limit, and a number inside the innermost one is already a level
    // too deep.
    EXPECT_TRUE(nested(25, "").is_array());
    EXPECT_EQ(refusal([&] { nested(25, "1"); }), "JSON is nested too deeply");
    EXPECT_EQ(refusal([&] { nested(100'000, ""); }), "JSON is nested too deeply");
}

TEST(JsonField, TakesOnlyTheKindAskedFor) {
    const auto with = [](const std::string& value) { return parse_json(R"({"a":)" + value + "}"); };
    EXPECT_EQ(field<std::uint32_t>(with("4294967295"), "a"), 4294967295U);
    EXPECT_EQ(field<std::uint64_t>(with("4294967296"), "a"), 4294967296U);
    // 4294967296 is one more than 32 bits hold. -0 and 1e2 are whole in value but not written as
    // plain unsigned numbers.
    for (const char* value : {"4294967296", "-0", "-1", "1.5", "1e2", "\"1\"", "true"})
        EXPECT_EQ(refusal([&] { field<std::uint32_t>(with(value), "a"); }),
                  "field \"a\" is not a valid number");

    EXPECT_EQ(refusal([&] { field<std::string>(with("null"), "a"); }), "field \"a\" is not text");
    EXPECT_EQ(refusal([&] { field_or(with("3"), "a", ""); }), "field \"a\" is not text");
    EXPECT_EQ(refusal([&] { field(parse_json("[]"), "a"); }), "missing field \"a\"");
    EXPECT_THROW(field<bool>(with("1"), "a"), nlohmann::json::type_error);
    // The fallback replaces a missing field only; one of the wrong kind is refused, as above.
    EXPECT_EQ(field_or(with("3"), "b", "fallback"), "fallback");
}

} // namespace
} // namespace zvr::launcher
