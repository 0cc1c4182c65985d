#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zvr::launcher {

/// The two programs that are installed and updated apart from each other.
enum class Component : std::uint8_t { game, launcher };

/// "game" or "launcher": the word in documents, file names and messages.
std::string_view component_name(Component component);

/// Empty unless `word` is exactly what `component_name` gives.
std::optional<Component> parse_component(std::string_view word);

/// How the player reads a version, such as "game 1.2.0".
std::string version_label(Component component, std::string_view version);

} // namespace zvr::launcher
