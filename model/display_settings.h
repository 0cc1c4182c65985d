#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where and how the game shows its picture. The option names and value words are the contract between the
// launcher and the game; display.cfg stores the same words. Any thread may call, and nothing here throws
// for bad input.
namespace zvr::app {

enum class DisplayMode : std::uint8_t { windowed, borderless };
enum class Scaling : std::uint8_t { fit, integer };
enum class Filter : std::uint8_t { nearest, linear };

struct WindowSize {
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool operator==(const WindowSize&) const = default;
};

struct DisplaySettings {
    /// As the system names it; empty when none was chosen by name.
    std::string monitor;
    /// The place in the system's list of displays, from 0.
    std::optional<std::int32_t> monitor_index;
    DisplayMode mode = DisplayMode::windowed;
    /// In pixels; 0 when no size was chosen.
    std::int32_t width = 0;
    std::int32_t height = 0;
    Scaling scaling = Scaling::fit;
    Filter filter = Filter::nearest;

    bool operator==(const DisplaySettings&) const = default;
};

struct DisplaySettingsLoad {
    DisplaySettings settings;
    /// Why the file could not be used. `settings` are then the defaults.
    std::optional<std::string> problem;
};

/// Empty unless all of `text` is an optional "-" and digits.
std::optional<std::int32_t> parse_int(std::string_view text);

/// Without the blanks, tabs and carriage returns at both ends; points into `text`.
std::string_view trim(std::string_view text);

/// Empty unless `text` is WIDTHxHEIGHT, from 160x120 up to 16384x16384.
std::optional<WindowSize> parse_size(std::string_view text);
std::string size_text(WindowSize size);

std::string_view mode_word(DisplayMode mode);
std::string_view scaling_word(Scaling scaling);
std::string_view filter_word(Filter filter);

bool is_display_option(std::string_view name);
std::string bad_value_message(std::string_view option, std::string_view value, std::string_view expected);

/// Applies one option of the game's command line, or returns the complaint and changes nothing.
std::optional<std::string> apply_display_option(DisplaySettings& settings, std::string_view name,
                                                std::string_view value);

/// The options that hand `settings` to the game. A monitor's number wins over its name.
std::vector<std::string> display_arguments(const DisplaySettings& settings);

/// All or nothing: the first problem discards the lines before it too.
DisplaySettingsLoad parse_display_settings(std::string_view text);
std::string display_settings_text(const DisplaySettings& settings);

/// display.cfg in `folder`; empty when `folder` is.
std::filesystem::path display_settings_path(const std::filesystem::path& folder);

/// A missing file gives the defaults and is no problem.
DisplaySettingsLoad load_display_settings(const std::filesystem::path& path);

} // namespace zvr::app
