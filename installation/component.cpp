/*
 * Maps the components to their words and back, and builds labels from them. Parsing compares with
 * what component_name gives, so each word is spelled in one place.
 */
#include "installation/component.h"

namespace zvr::launcher {

std::string_view component_name(Component component) {
    return component == Component::game ? "game" : "launcher";
}

std::optional<Component> parse_component(std::string_view word) {
    for (const Component component : {Component::game, Component::launcher})
        if (word == component_name(component)) return component;
    return std::nullopt;
}

std::string version_label(Component component, std::string_view version) {
    return std::string(component_name(component)).append(" ").append(version);
}

} // namespace zvr::launcher
