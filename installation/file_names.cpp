/*
 * Decides which names from outside may become paths below a folder, and builds the name of a
 * version's program. A name is measured whole, split at its slashes and then judged part by part;
 * a target must pass the same test and have a single part.
 */
#include "installation/file_names.h"

#include "foundation/text.h"

#include <algorithm>
#include <cstddef>

namespace zvr::launcher {
namespace {

constexpr std::size_t max_name_bytes = 240;

bool is_allowed_character(char c) {
    constexpr std::string_view refused_by_windows = R"(\:*?"<>|)";
    // The range also refuses bytes above 127, whether char is signed, which makes them negative,
    // or unsigned.
    return c >= ' ' && c <= '~' && !refused_by_windows.contains(c);
}

/// Windows opens the device whatever extension follows its name.
bool names_a_device(std::string_view part) {
    // "NUL.tar.gz" gives the stem "nul" and is refused, as is "com1.txt"; "com10" has five
    // characters and passes.
    const std::string stem = ascii_lower(part.substr(0, part.find('.')));
    if (stem == "con" || stem == "prn" || stem == "aux" || stem == "nul") return true;
    return stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt")) &&
           is_ascii_digit(stem[3]);
}

bool is_safe_part(std::string_view part) {
    // Windows drops a final dot or blank. Refusing those also refuses "." and "..".
    if (part.empty() || part.ends_with('.') || part.ends_with(' ')) return false;
    return std::ranges::all_of(part, is_allowed_character) && !names_a_device(part);
}

} // namespace

bool is_safe_file_name(std::string_view name) {
    if (name.empty() || name.size() > max_name_bytes) return false;
    return std::ranges::all_of(split(name, '/'), is_safe_part);
}

bool is_safe_target(std::string_view target) {
    return is_safe_file_name(target) && !target.contains('/');
}

std::string program_file_name(Component component, std::string_view target) {
    std::string name = component == Component::game ? "zorvane-racing" : "zorvane-racing-launcher";
    if (target.starts_with("windows")) name += ".exe";
    return name;
}

} // namespace zvr::launcher
