/*
 * Reads and writes the launcher's preferences as JSON. Reading lets the helpers throw and catches
 * in one place, settings_from_json, which then falls back to the defaults. remember_installation
 * changes only the list in memory; the caller has to save it with write_settings, which replaces
 * the file as a whole.
 */
#include "model/launcher_settings.h"

#include "foundation/bytes.h"
#include "foundation/json.h"
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "installation/installation.h"

#include <algorithm>

namespace zvr::launcher {
namespace {

constexpr std::uint64_t max_settings_size = 256 * KiB;
// Applied when reading. The list is newest first, so the oldest folders drop out.
constexpr std::size_t max_installations = 16;
constexpr std::int32_t min_text_scale_percent = 100;
constexpr std::int32_t max_text_scale_percent = 200;

std::int32_t text_scale_of(const nlohmann::json& document, std::int32_t fallback) {
    if (!document.contains("text_scale")) return fallback;
    const auto percent = static_cast<std::int32_t>(field<std::uint32_t>(document, "text_scale"));
    // A number outside the range is moved to its nearer end and does not cost the other settings:
    // 50 becomes 100, and 300 becomes 200.
    return std::clamp(percent, min_text_scale_percent, max_text_scale_percent);
}

std::vector<std::string> installations_of(const nlohmann::json& document) {
    std::vector<std::string> folders;
    if (!document.contains("installations")) return folders;
    // Elements that are no strings are skipped and do not use up a place.
    for (const auto& element : field(document, "installations"))
        if (element.is_string() && folders.size() < max_installations)
            folders.push_back(element.get<std::string>());
    return folders;
}

LauncherSettings settings_of(const nlohmann::json& document) {
    // Fallbacks come from the member initializers in the header, so a default is changed there
    // alone.
    const LauncherSettings defaults;
    return {
        .text_scale = text_scale_of(document, defaults.text_scale),
        .high_contrast = json_bool_or(document, "high_contrast", defaults.high_contrast),
        .reduced_motion = json_bool_or(document, "reduced_motion", defaults.reduced_motion),
        .keep_open = json_bool_or(document, "keep_open", defaults.keep_open),
        .check_on_start = json_bool_or(document, "check_on_start", defaults.check_on_start),
        .channel = parse_channel(field_or(document, "channel", "")).value_or(defaults.channel),
        .installations = installations_of(document),
    };
}

} // namespace

std::filesystem::path settings_path(const std::filesystem::path& folder) {
    return folder / "launcher.json";
}

LauncherSettings settings_from_json(std::string_view text) {
    try {
        return settings_of(parse_json(text));
    } catch (const std::exception&) {
        return {};
    }
}

LauncherSettings read_settings(const std::filesystem::path& folder) {
    return settings_from_json(platform::read_file(settings_path(folder), max_settings_size).value_or(""));
}

bool json_bool_or(const nlohmann::json& object, const char* key, bool fallback) {
    return object.contains(key) ? field<bool>(object, key) : fallback;
}

std::string settings_to_json(const LauncherSettings& settings) {
    // The braces make an object because each element is a pair that starts with a string. The
    // folders must be UTF-8, or dump throws.
    const nlohmann::json document = {
        {"channel", channel_name(settings.channel)}, {"check_on_start", settings.check_on_start},
        {"high_contrast", settings.high_contrast},   {"installations", settings.installations},
        {"keep_open", settings.keep_open},           {"reduced_motion", settings.reduced_motion},
        {"text_scale", settings.text_scale},
    };
    return document.dump(2) + "\n";
}

void write_settings(const std::filesystem::path& folder, const LauncherSettings& settings) {
    platform::create_folders(folder);
    platform::write_file_atomic(settings_path(folder), settings_to_json(settings));
}

void remember_installation(LauncherSettings& settings, const std::filesystem::path& folder) {
    const std::string newest = platform::to_utf8(folder);
    // Erasing before inserting moves a known folder instead of doubling it: with A, B, C stored
    // and no record left in B, remembering C gives C, A.
    std::erase_if(settings.installations, [&](const std::string& known) {
        return known == newest || !has_record(platform::from_utf8(known));
    });
    settings.installations.insert(settings.installations.begin(), newest);
}

} // namespace zvr::launcher
