/*
 * Turns display settings into the game's command-line arguments and into the text of display.cfg,
 * and reads both forms back. One table joins an option's name, its key in the file and the
 * function that checks and stores its value, so both readers can share its rules; only the monitor
 * keys go their own way in the file. Loading goes from the file's size through its text to single
 * lines, applied to a fresh DisplaySettings. Problems travel back as returned text.
 */
#include "model/display_settings.h"

#include "foundation/bytes.h"
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace zvr::app {
namespace {

constexpr std::string_view format_line = "zvr-display 1";
constexpr std::uint64_t max_file_size = 16 * KiB;
constexpr std::size_t max_monitor_name_bytes = 256;
constexpr std::size_t max_shown_value_bytes = 40;
// The complaint in set_monitor spells this number out, so change both together.
constexpr std::int32_t max_monitor_index = 63;
// Both limits are inclusive and hold for each side alone, so 16384x120 passes while 159x4000 does
// not.
constexpr WindowSize smallest_size{160, 120};
constexpr WindowSize largest_size{16384, 16384};

constexpr const char* file_too_large = "the display settings file is too large";

/// Empty when the value was taken; otherwise what should have been given.
using Expected = std::optional<std::string>;

// The bytes are taken as unsigned so that UTF-8 bytes from 0x80 up do not turn negative and pass
// for control bytes. A line break in a name would split its line in display.cfg.
bool has_control_bytes(std::string_view text) {
    return std::ranges::any_of(text, [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

bool is_monitor_name(std::string_view text) {
    return text.size() <= max_monitor_name_bytes && !has_control_bytes(text);
}

bool is_monitor_index(std::int32_t number) {
    return number >= 0 && number <= max_monitor_index;
}

bool has_size(const DisplaySettings& settings) {
    return settings.width > 0 && settings.height > 0;
}

// A value that is a whole number is taken as a position, other text as a name: "2" sets the number
// 2, "2nd" a name, and "-1" is refused instead of becoming a name.
Expected set_monitor(DisplaySettings& settings, std::string_view value) {
    if (value.empty() || !is_monitor_name(value)) return "a monitor number (0 is the first) or name";
    const auto number = parse_int(value);
    if (number && !is_monitor_index(*number)) return "a monitor number from 0 to 63";
    // Each choice clears the other one. A number left over from before would otherwise win over
    // the new name in display_arguments.
    settings.monitor = number ? std::string_view() : value;
    settings.monitor_index = number;
    return std::nullopt;
}

Expected set_resolution(DisplaySettings& settings, std::string_view value) {
    const auto size = parse_size(value);
    if (!size) return "WIDTHxHEIGHT, for example 1280x960";
    settings.width = size->width;
    settings.height = size->height;
    return std::nullopt;
}

/// For the settings that have exactly two values.
template <class Choice>
Expected set_choice(Choice& setting, std::string_view value, std::string_view (*word_of)(Choice)) {
    // The two values are reached by their numbers, so this works only for enums that count 0 and
    // 1. The word of a third value would be refused.
    constexpr Choice first{0};
    constexpr Choice second{1};
    if (value != word_of(first) && value != word_of(second))
        return std::string(word_of(first)) + " or " + std::string(word_of(second));
    setting = value == word_of(first) ? first : second;
    return std::nullopt;
}

Expected set_mode(DisplaySettings& settings, std::string_view value) {
    return set_choice(settings.mode, value, mode_word);
}

Expected set_scaling(DisplaySettings& settings, std::string_view value) {
    return set_choice(settings.scaling, value, scaling_word);
}

Expected set_filter(DisplaySettings& settings, std::string_view value) {
    return set_choice(settings.filter, value, filter_word);
}

struct Option {
    std::string_view name;
    /// In display.cfg.
    std::string_view key;
    Expected (*set)(DisplaySettings&, std::string_view value);
};

// A new row is understood at once on the command line and in the file, but display_arguments and
// display_settings_text list their entries by hand and need it too.
constexpr std::array options{
    Option{"--monitor", "monitor", set_monitor}, Option{"--resolution", "resolution", set_resolution},
    Option{"--display-mode", "mode", set_mode},  Option{"--scaling", "scaling", set_scaling},
    Option{"--filter", "filter", set_filter},
};

// A value with control bytes is shown as a single "?", and a long one is cut to its first 40 bytes
// to keep the message short.
std::string bad_stored_value(std::string_view key, std::string_view value) {
    const std::string shown(has_control_bytes(value) ? "?" : value.substr(0, max_shown_value_bytes));
    return "the stored " + std::string(key) + " \"" + shown + "\" is not valid";
}

/// Returns the problem, if there is one. Unlike the command line, the file keeps a monitor's name and its
/// number side by side.
std::optional<std::string> apply_stored_value(DisplaySettings& settings, std::string_view key,
                                              std::string_view value) {
    // Has to come before the table lookup, whose "monitor" row would read the name "2" as a number
    // and clear the name.
    if (key == "monitor") {
        if (!is_monitor_name(value)) return "the stored monitor name is not readable";
        settings.monitor = value;
    } else if (key == "monitor_index") {
        const auto number = parse_int(value);
        if (!number || !is_monitor_index(*number)) return "the stored monitor number is not valid";
        settings.monitor_index = number;
    } else if (const auto* option = std::ranges::find(options, key, &Option::key); option != options.end()) {
        if (apply_display_option(settings, option->name, value)) return bad_stored_value(key, value);
    }
    // A key that matches nothing also ends here, so unknown entries are skipped without a problem.
    return std::nullopt;
}

DisplaySettingsLoad unusable(std::string problem) {
    return {{}, std::move(problem)};
}

} // namespace

std::optional<std::int32_t> parse_int(std::string_view text) {
    std::int32_t number = 0;
    // from_chars stops at the first character that does not fit, so "12px" gives 12 without an
    // error; comparing `end` is what refuses it. A number too large for 32 bits comes back as an
    // error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::string_view trim(std::string_view text) {
    constexpr std::string_view padding = " \t\r";
    const auto first = text.find_first_not_of(padding);
    if (first == std::string_view::npos) return {};
    // At least one other character exists here, so the second search cannot fail. For " a b " it
    // finds 3 and `first` is 1, which keeps three characters.
    return text.substr(first, text.find_last_not_of(padding) - first + 1);
}

std::optional<WindowSize> parse_size(std::string_view text) {
    const auto cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) return std::nullopt;
    const auto width = parse_int(text.substr(0, cross));
    const auto height = parse_int(text.substr(cross + 1));
    if (!width || *width < smallest_size.width || *width > largest_size.width) return std::nullopt;
    if (!height || *height < smallest_size.height || *height > largest_size.height) return std::nullopt;
    return WindowSize{*width, *height};
}

std::string size_text(WindowSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// set_choice compares against this function, so a changed word changes writing and reading
// together, and files that hold the old word no longer load.
std::string_view mode_word(DisplayMode mode) {
    return mode == DisplayMode::borderless ? "borderless" : "windowed";
}

std::string_view scaling_word(Scaling scaling) {
    return scaling == Scaling::integer ? "integer" : "fit";
}

std::string_view filter_word(Filter filter) {
    return filter == Filter::linear ? "linear" : "nearest";
}

bool is_display_option(std::string_view name) {
    return std::ranges::find(options, name, &Option::name) != options.end();
}

std::string bad_value_message(std::string_view option, std::string_view value, std::string_view expected) {
    return std::string(option) + " does not accept \"" + std::string(value) + "\". Use " +
           std::string(expected) + ".";
}

std::optional<std::string> apply_display_option(DisplaySettings& settings, std::string_view name,
                                                std::string_view value) {
    const auto* option = std::ranges::find(options, name, &Option::name);
    if (option == options.end()) return "unknown display option " + std::string(name);
    if (const auto expected = option->set(settings, value)) return bad_value_message(name, value, *expected);
    return std::nullopt;
}

std::vector<std::string> display_arguments(const DisplaySettings& settings) {
    std::vector<std::string> arguments;
    // Name and value become separate arguments, so a monitor name with blanks needs no quotes
    // here.
    const auto add = [&](std::string_view name, std::string_view value) {
        arguments.emplace_back(name);
        arguments.emplace_back(value);
    };
    if (settings.monitor_index)
        add("--monitor", std::to_string(*settings.monitor_index));
    else if (!settings.monitor.empty())
        add("--monitor", settings.monitor);
    if (has_size(settings)) add("--resolution", size_text({settings.width, settings.height}));
    add("--display-mode", mode_word(settings.mode));
    add("--scaling", scaling_word(settings.scaling));
    add("--filter", filter_word(settings.filter));
    return arguments;
}

DisplaySettingsLoad parse_display_settings(std::string_view text) {
    if (text.size() > max_file_size) return unusable(file_too_large);
    if (text.empty()) return unusable("the display settings file is empty");
    const auto lines = split(text, '\n');
    if (trim(lines.front()) != format_line)
        return unusable("the display settings file has an unknown format");

    DisplaySettings settings;
    for (const std::string_view padded_line : std::span(lines).subspan(1)) {
        const auto line = trim(padded_line);
        if (line.empty() || line.starts_with('#')) continue;
        // Only the first sign splits, so a monitor name may contain one. A key that appears twice
        // keeps its last value.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
            return unusable("the display settings file has an unreadable line");
        const auto key = trim(line.substr(0, equals));
        const auto value = trim(line.substr(equals + 1));
        if (const auto problem = apply_stored_value(settings, key, value)) return unusable(*problem);
    }
    return {settings, std::nullopt};
}

// Default settings give four lines: the format line, mode, scaling and filter. Name and number of
// the monitor are both written, where display_arguments has to pick one.
std::string display_settings_text(const DisplaySettings& settings) {
    std::string text = std::string(format_line) + "\n";
    const auto add = [&](std::string_view key, std::string_view value) {
        text.append(key).append(" = ").append(value).append("\n");
    };
    if (!settings.monitor.empty()) add("monitor", settings.monitor);
    if (settings.monitor_index) add("monitor_index", std::to_string(*settings.monitor_index));
    if (has_size(settings)) add("resolution", size_text({settings.width, settings.height}));
    add("mode", mode_word(settings.mode));
    add("scaling", scaling_word(settings.scaling));
    add("filter", filter_word(settings.filter));
    return text;
}

std::filesystem::path display_settings_path(const std::filesystem::path& folder) {
    // Joining an empty folder would give a bare display.cfg in the current directory. The empty
    // path is kept instead, and load_display_settings treats it like a missing file.
    return folder.empty() ? folder : folder / "display.cfg";
}

DisplaySettingsLoad load_display_settings(const std::filesystem::path& path) {
    if (path.empty() || !platform::path_exists(path)) return {};
    if (platform::size_of_file(path) > max_file_size) return unusable(file_too_large);
    const auto text = platform::read_file(path, max_file_size);
    return text ? parse_display_settings(*text) : unusable("the display settings file could not be read");
}

} // namespace zvr::app
