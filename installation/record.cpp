/*
 * Turns the installation record into JSON text and back, and answers questions about the versions
 * it holds. Writing leaves out what does not apply, such as an empty trial counter, and reading
 * puts the default in its place. Reading is also where versions and targets are checked, since
 * later code builds paths from them. One invalid slot or entry rejects the whole record; it is not
 * skipped.
 */
#include "installation/record.h"

#include "foundation/json.h"
#include "foundation/sha256.h"
#include "foundation/version.h"
#include "installation/file_names.h"
#include "installation/version_fields.h"

#include <algorithm>
#include <array>
#include <bit>
#include <random>
#include <stdexcept>
#include <utility>

namespace zvr::launcher {
namespace {

using nlohmann::json;

// Must equal the number in the file exactly. Raising it makes every record written before
// unreadable, unless record_from_json() learns to accept the earlier number too.
constexpr std::uint32_t record_schema = 1;

const char* health_name(Health health) {
    switch (health) {
    case Health::good: return "good";
    case Health::failed: return "failed";
    default: return "untested";
    }
}

// Goes through health_name(), so the words are spelled in one place. A missing or unknown word
// counts as untested and does not make the record invalid.
Health parse_health(std::string_view word) {
    for (const Health health : {Health::good, Health::failed})
        if (word == health_name(health)) return health;
    return Health::untested;
}

bool is_version_or_empty(std::string_view text) {
    return text.empty() || parse_version(text);
}

json slots_to_json(const VersionSlots& slots) {
    json object{{"active", slots.active}, {"previous", slots.previous}};
    // An absent trial and a trial of 0 differ: absent means that no trial is under way, 0 that one
    // is but the version has not been started yet. Hence the key is left out and not written as 0.
    if (slots.trial) object["trial"] = *slots.trial;
    return object;
}

VersionSlots slots_from_json(const json& object) {
    VersionSlots slots;
    slots.active = field<std::string>(object, "active");
    slots.previous = field<std::string>(object, "previous");
    if (object.contains("trial")) slots.trial = field<std::uint32_t>(object, "trial");
    // An empty slot is valid and means no version; any other text must parse as one.
    if (!is_version_or_empty(slots.active) || !is_version_or_empty(slots.previous))
        throw std::runtime_error("the record names an invalid version");
    return slots;
}

json entry_to_json(const InstalledVersion& entry) {
    json object{{"component", component_name(entry.component)},
                {"version", entry.version},
                {"revision", entry.revision},
                {"target", entry.target},
                {"size", entry.size},
                {"sha256", entry.sha256},
                {"installed_size", entry.installed_size},
                {"min_launcher", entry.min_launcher},
                {"health", health_name(entry.health)}};
    // A launcher entry gets none of these four keys. Values other than the defaults in such an
    // entry would therefore be lost on the way through the file.
    if (entry.component == Component::game) {
        object["profile_schema"] = entry.profile_schema;
        object["lan_rules"] = entry.lan_rules;
        object["lan_protocol"] = entry.lan_protocol;
        object["lan_arithmetic"] = entry.lan_arithmetic;
    }
    if (!entry.revoked.empty()) object["revoked"] = entry.revoked;
    return object;
}

// Fields read with field() are required and make the entry fail when missing. Those read with
// field_or() or number_or() may be absent.
InstalledVersion entry_from_json(const json& object) {
    InstalledVersion entry;
    const auto component = parse_component(field<std::string>(object, "component"));
    entry.version = field<std::string>(object, "version");
    entry.target = field<std::string>(object, "target");
    // These three decide which version an entry is and where it lies, so they are checked before
    // the rest is read.
    if (!component || !parse_version(entry.version) || !is_safe_target(entry.target))
        throw std::runtime_error("invalid version entry");

    entry.component = *component;
    entry.revision = field_or(object, "revision", "");
    entry.size = field<std::uint64_t>(object, "size");
    entry.sha256 = field<std::string>(object, "sha256");
    entry.installed_size = field<std::uint64_t>(object, "installed_size");
    // The fallback is the member's own initial value, "0.0.0", so the default stands only in the
    // struct.
    entry.min_launcher = field_or(object, "min_launcher", entry.min_launcher);
    entry.profile_schema = read_profile_schema(object);
    entry.lan_rules = number_or(object, "lan_rules", 0);
    entry.lan_protocol = number_or(object, "lan_protocol", 0);
    entry.lan_arithmetic = field_or(object, "lan_arithmetic", "");
    entry.health = parse_health(field_or(object, "health", ""));
    entry.revoked = field_or(object, "revoked", "");
    return entry;
}

} // namespace

const InstalledVersion* InstallationRecord::find_version(Component component,
                                                         std::string_view version) const {
    const auto found = std::ranges::find_if(versions, [&](const InstalledVersion& entry) {
        return entry.component == component && entry.version == version;
    });
    return found == versions.end() ? nullptr : &*found;
}

InstalledVersion* InstallationRecord::find_version(Component component, std::string_view version) {
    // Casting const away is sound here, because this overload runs only on a record that is not
    // const itself.
    return const_cast<InstalledVersion*>(std::as_const(*this).find_version(component, version));
}

std::vector<std::string> InstallationRecord::versions_of(Component component) const {
    std::vector<std::string> found;
    for (const InstalledVersion& entry : versions)
        if (entry.component == component) found.push_back(entry.version);
    // The arguments are swapped to sort downwards: 1.2.0 and 1.3.0 come out as 1.3.0, 1.2.0.
    // Rebuilding a record relies on this order to pick the active and previous versions.
    std::ranges::sort(found, [](const std::string& a, const std::string& b) { return version_less(b, a); });
    return found;
}

bool trial_failed(const VersionSlots& slots) {
    // No trial, 0 and 1 give false; 2 gives true. A single start does not count as a failure,
    // since the version may still be running or about to be confirmed.
    return slots.trial && *slots.trial > 1;
}

std::string random_id() {
    std::random_device source;
    // Four words of 32 bits make 16 bytes, and each byte becomes two hexadecimal digits.
    const std::array<std::uint32_t, 4> words{source(), source(), source(), source()};
    return to_hex(std::bit_cast<std::array<std::uint8_t, sizeof words>>(words));
}

std::string record_to_json(const InstallationRecord& record) {
    json document{{"schema", record_schema},
                  {"id", record.id},
                  {"complete", record.complete},
                  {"game", slots_to_json(record.game)},
                  {"launcher", slots_to_json(record.launcher)},
                  {"versions", json::array()}};
    for (const InstalledVersion& entry : record.versions)
        document["versions"].push_back(entry_to_json(entry));
    if (!record.pending_game.empty()) document["pending_game"] = record.pending_game;
    return document.dump(2) + '\n';
}

InstallationRecord record_from_json(std::string_view text) {
    const json document = parse_json(text);
    // Checked before all other fields, so a record in another format gets this message and not one
    // about some missing field.
    if (field<std::uint32_t>(document, "schema") != record_schema)
        throw std::runtime_error("the record was written by a newer launcher");

    InstallationRecord record;
    record.id = field<std::string>(document, "id");
    record.complete = field<bool>(document, "complete");
    record.game = slots_from_json(field(document, "game"));
    record.launcher = slots_from_json(field(document, "launcher"));
    record.pending_game = field_or(document, "pending_game", "");
    if (!is_version_or_empty(record.pending_game)) throw std::runtime_error("invalid pending version");
    for (const json& object : field(document, "versions"))
        record.versions.push_back(entry_from_json(object));
    return record;
}

} // namespace zvr::launcher
