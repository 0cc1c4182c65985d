#pragma once

#include "installation/component.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvr::launcher {

enum class Health : std::uint8_t {
    /// Never seen working.
    untested,
    good,
    /// Failed on trial and was rolled back.
    failed,
};

struct InstalledVersion {
    Component component = Component::game;
    std::string version;
    std::string revision;
    std::string target;
    /// Of the kept package.
    std::uint64_t size = 0;
    /// Of the kept package.
    std::string sha256;
    std::uint64_t installed_size = 0;
    std::string min_launcher = "0.0.0";
    std::int32_t profile_schema = 1;
    std::uint32_t lan_rules = 0;
    std::uint32_t lan_protocol = 0;
    std::string lan_arithmetic;
    Health health = Health::untested;
    /// Why its makers withdrew this version; empty when they have not.
    std::string revoked;

    bool operator==(const InstalledVersion&) const = default;
};

/// The versions of one component that matter now. An empty text means none.
struct VersionSlots {
    std::string active;
    /// The version to fall back to.
    std::string previous;
    /// While the active version has yet to show that it works: how often it was started.
    std::optional<std::uint32_t> trial;

    bool operator==(const VersionSlots&) const = default;
};

/// The content of installation.json.
struct InstallationRecord {
    std::string id;
    /// A setup has finished here.
    bool complete = false;
    VersionSlots game;
    VersionSlots launcher;
    std::vector<InstalledVersion> versions;
    /// A game version that waits to become the active one; empty for none.
    std::string pending_game;

    VersionSlots& slots(Component component) { return component == Component::game ? game : launcher; }
    const VersionSlots& slots(Component component) const {
        return component == Component::game ? game : launcher;
    }

    /// The first such entry, or null. Valid until `versions` changes.
    InstalledVersion* find_version(Component component, std::string_view version);
    const InstalledVersion* find_version(Component component, std::string_view version) const;

    /// The installed versions, newest first.
    std::vector<std::string> versions_of(Component component) const;

    bool operator==(const InstallationRecord&) const = default;
};

/// Whether the active version was started on trial more than once and never confirmed.
bool trial_failed(const VersionSlots& slots);

/// 32 lowercase hexadecimal characters that are unlikely to repeat.
std::string random_id();

/// The whole text of the file.
std::string record_to_json(const InstallationRecord& record);

/// Throws std::runtime_error or the JSON library's exceptions. In the result every version is a release
/// number and every target is safe, so both may be used in paths.
InstallationRecord record_from_json(std::string_view text);

} // namespace zvr::launcher
