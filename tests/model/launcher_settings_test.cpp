/*
 * Checks the launcher's settings as JSON: the exact text written, how odd or unusable input is
 * read, and how the list of known installations is kept. Reading has two levels of tolerance: a
 * member of the wrong kind makes all settings fall back to their defaults, while a usable but odd
 * value is corrected on its own.
 */
#include "foundation/platform/paths.h"
#include "model/launcher_settings.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace zvr::launcher {
namespace {

using testing::ElementsAre;

TEST(LauncherSettings, AreWrittenInOneFormThatReadsBack) {
    const LauncherSettings settings{.text_scale = 150,
                                    .high_contrast = true,
                                    .reduced_motion = true,
                                    .keep_open = false,
                                    .check_on_start = false,
                                    .channel = Channel::experimental,
                                    .installations = {"C:\\Spiele\\Zürich"}};
    const test::TempFolder temp;
    // The folder does not exist yet, so writing has to create it.
    write_settings(temp / "new", settings);
    // Members are sorted by name, which keeps the text the same for the same settings.
    EXPECT_EQ(test::read_text(temp / "new/launcher.json"), R"({
  "channel": "experimental",
  "check_on_start": false,
  "high_contrast": true,
  "installations": [
    "C:\\Spiele\\Zürich"
  ],
  "keep_open": false,
  "reduced_motion": true,
  "text_scale": 150
}
)");
    EXPECT_EQ(read_settings(temp / "new"), settings);
}

TEST(LauncherSettings, OneUnusableMemberGivesTheDefaultsForAll) {
    // Valid members next to the bad one, such as keep_open, must be dropped as well.
    for (const char* text :
         {"", "null", "[]", "42", R"({"keep_open": false)", R"({"keep_open": false, "text_scale": -5})",
          R"({"keep_open": false, "text_scale": 150.5})", R"({"text_scale": 150, "high_contrast": 1})",
          R"({"text_scale": 150, "channel": 5})"})
        EXPECT_EQ(settings_from_json(text), LauncherSettings{}) << text;
}

TEST(LauncherSettings, OddValuesAreBroughtIntoRange) {
    // The scale is limited to 200, an unknown channel gives the default one, and an unknown member
    // is ignored.
    EXPECT_EQ(settings_from_json(R"({"text_scale": 250, "channel": "beta", "new": 1})"),
              (LauncherSettings{.text_scale = 200}));
    EXPECT_EQ(settings_from_json(R"({"text_scale": 50})").text_scale, 100);
    // Too large for a signed 32-bit integer. It ends at 100 and not at the upper limit of 200.
    EXPECT_EQ(settings_from_json(R"({"text_scale": 3000000000})").text_scale, 100);
    // Entries that are not strings are left out, and the order of the rest is kept.
    EXPECT_THAT(settings_from_json(R"({"installations": ["b", 1, "a"]})").installations,
                ElementsAre("b", "a"));
    EXPECT_THAT(settings_from_json(R"({"installations": "a"})").installations, ElementsAre("a"));
    // An object gives its values in the order of its keys: "a" comes first, so "2" does.
    EXPECT_THAT(settings_from_json(R"({"installations": {"b": "1", "a": "2"}})").installations,
                ElementsAre("2", "1"));

    const LauncherSettings many{.installations = std::vector<std::string>(20, "a")};
    // Of the 20 entries 16 remain, the most that are read back.
    EXPECT_EQ(settings_from_json(settings_to_json(many)).installations.size(), 16U);
}

TEST(LauncherSettings, RememberingAFolderPutsItFirstAndForgetsLostOnes) {
    const test::TempFolder temp;
    const auto text = [&](const char* name) { return platform::to_utf8(temp / name); };
    // An installation.json, even an empty one, is enough for a folder to count as present. "lost"
    // gets none.
    for (const char* name : {"a", "b", "c"})
        test::write_text(temp / name / "installation.json", "");
    LauncherSettings settings{.installations = {text("lost"), text("a"), text("b"), text("c")}};

    remember_installation(settings, temp / "b");
    // "b" moves to the front without appearing twice, and the others keep their order.
    EXPECT_THAT(settings.installations, ElementsAre(text("b"), text("a"), text("c")));
}

} // namespace
} // namespace zvr::launcher
