/*
 * Checks display settings in the three places they pass through: the text file, the options given
 * to the game, and the choice of a monitor and window size. One value with every field set goes
 * through the writer and back through the parser, and again through the option list and the option
 * parser, so that each pair has to agree. Bad input is fed to both parsers: the file parser
 * answers with the defaults and a reason, while the option parser leaves the settings as they were
 * and returns a complaint.
 */
#include "foundation/platform/folders.h"
#include "model/display_settings.h"
#include "model/monitors.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace zvr::app {
namespace {

using testing::ElementsAre;

// No field keeps its default, so one that a writer or parser drops makes the comparison fail. The
// name holds an equals sign and a letter outside ASCII to show that a line is split at its first "
// = " and the rest is kept as it is.
const DisplaySettings everything_chosen{.monitor = "Écran = 2",
                                        .monitor_index = 1,
                                        .mode = DisplayMode::borderless,
                                        .width = 1280,
                                        .height = 960,
                                        .scaling = Scaling::integer,
                                        .filter = Filter::linear};

DisplaySettings on_monitor(std::string name, std::optional<std::int32_t> index) {
    return {.monitor = std::move(name), .monitor_index = index};
}

// Fills up with blank lines, which the parser skips, so the text stays valid at any length and
// only its size can be refused. The size must not be less than the text's own, or resize would cut
// it.
std::string padded_to(std::size_t size) {
    std::string text = "zvr-display 1\nfilter = linear\n";
    text.resize(size, '\n');
    return text;
}

TEST(DisplayFile, IsWrittenInOneFormThatReadsBack) {
    // A monitor, its number and a resolution are left out while unset. Mode, scaling and filter
    // are written even when they are the defaults.
    EXPECT_EQ(display_settings_text({}), "zvr-display 1\nmode = windowed\nscaling = fit\nfilter = nearest\n");
    const std::string text = display_settings_text(everything_chosen);
    EXPECT_EQ(text, "zvr-display 1\nmonitor = Écran = 2\nmonitor_index = 1\nresolution = 1280x960\n"
                    "mode = borderless\nscaling = integer\nfilter = linear\n");
    EXPECT_EQ(parse_display_settings(text).settings, everything_chosen);
}

TEST(DisplayFile, ToleratesAnEditedFile) {
    // Of two lines with the same key the later one counts, so the mode ends as windowed. Unknown
    // keys and notes are skipped, and blanks around the equals sign are optional. In the file
    // "monitor = 2" is a name; the number has its own key.
    const auto loaded = parse_display_settings("zvr-display 1 \r\n\n  # note\nvolume = 3\nmode=borderless\r\n"
                                               "\tmode = windowed\nmonitor_index = 63\nmonitor = 2\n"
                                               "resolution = 160X16384");
    EXPECT_EQ(loaded.problem, std::nullopt);
    EXPECT_EQ(loaded.settings,
              (DisplaySettings{.monitor = "2", .monitor_index = 63, .width = 160, .height = 16384}));
}

TEST(DisplayFile, AnyProblemGivesTheDefaultsAndItsReason) {
    // Sets a value other than the default ahead of each bad line, so the comparison with the
    // defaults shows that what was already read is dropped too.
    const std::string good = "zvr-display 1\nfilter = linear\n";
    // Several cases sit one step past a limit: 16385 bytes, a name of 257 characters, number 64,
    // width 159. A bad value is quoted in the reason, but cut after 40 characters, and one with a
    // control character appears as "?".
    const std::pair<std::string, std::string> cases[] = {
        {"", "the display settings file is empty"},
        {padded_to(16385), "the display settings file is too large"},
        {"zvr-display 2\n", "the display settings file has an unknown format"},
        {"\n" + good, "the display settings file has an unknown format"},
        {good + "borderless", "the display settings file has an unreadable line"},
        {good + "monitor = a\x7F", "the stored monitor name is not readable"},
        {good + "monitor = " + std::string(257, 'm'), "the stored monitor name is not readable"},
        {good + "monitor_index = 64", "the stored monitor number is not valid"},
        {good + "monitor_index = +1", "the stored monitor number is not valid"},
        {good + "monitor_index =", "the stored monitor number is not valid"},
        {good + "mode = Borderless", "the stored mode \"Borderless\" is not valid"},
        {good + "scaling = a\tb", "the stored scaling \"?\" is not valid"},
        {good + "filter = " + std::string(60, 'f'),
         "the stored filter \"" + std::string(40, 'f') + "\" is not valid"},
        {good + "resolution = 159x120", "the stored resolution \"159x120\" is not valid"},
        {good + "resolution = 1280 x 960", "the stored resolution \"1280 x 960\" is not valid"},
    };
    for (const auto& [text, problem] : cases) {
        const auto loaded = parse_display_settings(text);
        EXPECT_EQ(loaded.problem, problem);
        EXPECT_EQ(loaded.settings, DisplaySettings{}) << problem;
    }
}

TEST(DisplayFile, OnlyAMissingFileIsNoProblem) {
    const test::TempFolder folder;
    const auto path = display_settings_path(folder.path());
    EXPECT_EQ(load_display_settings(path).problem, std::nullopt);

    // 16384 bytes is the largest size accepted; one byte more is refused below.
    test::write_text(path, padded_to(16384));
    EXPECT_EQ(load_display_settings(path).settings.filter, Filter::linear);
    test::write_text(path, padded_to(16385));
    EXPECT_EQ(load_display_settings(path).problem, "the display settings file is too large");

    platform::remove_quietly(path);
    // A folder at the file's path exists but cannot be read as a file, which must not pass for a
    // missing one.
    platform::create_folders(path);
    EXPECT_EQ(load_display_settings(path).problem, "the display settings file could not be read");
}

TEST(DisplayOptions, TheGameGetsWhatItsParserAccepts) {
    EXPECT_THAT(display_arguments({}),
                ElementsAre("--display-mode", "windowed", "--scaling", "fit", "--filter", "nearest"));
    const auto arguments = display_arguments(everything_chosen);
    // With both a name and a number set, only the number is passed on.
    EXPECT_THAT(arguments, ElementsAre("--monitor", "1", "--resolution", "1280x960", "--display-mode",
                                       "borderless", "--scaling", "integer", "--filter", "linear"));

    // Starts with a name so that the numeric option has something to clear; a leftover name would
    // contradict the number.
    DisplaySettings parsed = on_monitor("gives way to the number", std::nullopt);
    // The arguments come in pairs of option and value, hence the step of two.
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        EXPECT_TRUE(is_display_option(arguments[i]));
        EXPECT_EQ(apply_display_option(parsed, arguments[i], arguments[i + 1]), std::nullopt);
    }
    EXPECT_EQ(display_arguments(parsed), arguments);
    EXPECT_EQ(parsed.monitor, "");

    EXPECT_EQ(apply_display_option(parsed, "--monitor", "Left"), std::nullopt);
    // A value that is not a number is taken as a name and replaces the number 1 set by the loop.
    // Index 1 is the value that follows "--monitor".
    EXPECT_EQ(display_arguments(parsed).at(1), "Left");
}

TEST(DisplayOptions, ABadValueChangesNothingAndNamesTheGoodOnes) {
    // Each row holds the option, its value and the complaint. "-1" is treated as a bad number and
    // not as a name, so it gets the range from 0 to 63.
    const std::array<const char*, 3> cases[] = {
        {"--monitor", "-1", "--monitor does not accept \"-1\". Use a monitor number from 0 to 63."},
        {"--monitor", "", "--monitor does not accept \"\". Use a monitor number (0 is the first) or name."},
        {"--resolution", "640",
         "--resolution does not accept \"640\". Use WIDTHxHEIGHT, for example 1280x960."},
        {"--display-mode", "full", "--display-mode does not accept \"full\". Use windowed or borderless."},
        {"--size", "1", "unknown display option --size"},
    };
    for (const auto& [name, value, complaint] : cases) {
        DisplaySettings settings = everything_chosen;
        EXPECT_EQ(apply_display_option(settings, name, value), complaint);
        EXPECT_EQ(settings, everything_chosen) << complaint;
    }
}

TEST(Monitors, TheNameOutlastsANumberThatHasShifted) {
    // The name "Twin" occurs twice, and the primary monitor is not the first, so falling back to
    // it differs from falling back to index 0.
    const MonitorInfo monitors[] = {
        {.name = "Twin"}, {.name = "Main", .primary = true}, {.name = "Twin"}, {.name = "Side"}};
    // The flag in a pick is true when the stored monitor could not be found for certain. "Twin"
    // with number 3 finds "Side" there, so the first "Twin" is taken and flagged. "Side" is
    // unique, so a wrong or absent number does no harm. "Gone" leads to the primary monitor,
    // although its number 0 exists.
    const std::pair<DisplaySettings, MonitorPick> cases[] = {
        {{}, {1, false}},
        {on_monitor("", 3), {3, false}},
        {on_monitor("", 4), {1, true}},
        {on_monitor("Twin", 2), {2, false}},
        {on_monitor("Twin", 3), {0, true}},
        {on_monitor("Side", 0), {3, false}},
        {on_monitor("Side", std::nullopt), {3, false}},
        {on_monitor("Gone", 0), {1, true}},
    };
    for (const auto& [settings, pick] : cases)
        EXPECT_EQ(pick_monitor(settings, monitors), pick) << display_settings_text(settings);

    const MonitorInfo two_primaries[] = {{.primary = true}, {.primary = true}};
    // Of two primaries the later one is picked. Without a primary it is index 0, and so it is for
    // an empty list, where the index refers to no monitor.
    EXPECT_EQ(pick_monitor({}, two_primaries), (MonitorPick{1, false}));
    const MonitorInfo no_primary[] = {{}, {}};
    EXPECT_EQ(pick_monitor({}, no_primary), (MonitorPick{0, false}));
    EXPECT_EQ(pick_monitor({}, {}), (MonitorPick{0, false}));
    EXPECT_EQ(pick_monitor(on_monitor("", 0), {}), (MonitorPick{0, true}));
}

TEST(Monitors, TheStandardWindowIsTheLargestThatFitsWithItsFrame) {
    const MonitorInfo desk{.usable_width = 1920, .usable_height = 1080};
    EXPECT_EQ(standard_window_size(desk, {0, 0}), (WindowSize{1440, 1080}));
    // One pixel of frame makes 1080 + 1 too high, so the next smaller size is used. Below, 1280 +
    // 641 = 1921 is one too wide and gives 1024x768.
    EXPECT_EQ(standard_window_size(desk, {0, 1}), (WindowSize{1280, 960}));
    EXPECT_EQ(standard_window_size(desk, {641, 0}), (WindowSize{1024, 768}));
    // 640x480 is the smallest size and is returned even where it does not fit.
    EXPECT_EQ(standard_window_size({.usable_width = 600, .usable_height = 400}, {0, 0}),
              (WindowSize{640, 480}));
}

} // namespace
} // namespace zvr::app
