/*
 * Checks the installed versions, the entry program and the stored original files, and repairs what
 * the check reported. A version is judged by the manifest of its kept package when that is usable,
 * otherwise by the manifest in its own folder. Repair takes the report as its list of work and
 * reinstalls from the same kept packages, so a version without a usable one can only be named as
 * not repaired. When the record itself is lost, a new one can be built from the packages folder
 * alone.
 */
#include "installation/repair.h"

#include "foundation/launcher_error.h"
#include "foundation/platform/folders.h"
#include "installation/import.h"
#include "installation/version_files.h"

#include <utility>

namespace zvr::launcher {
namespace {

namespace fs = std::filesystem;

// Turns a LauncherError, such as the one for a damaged package, into an empty result. Other
// exceptions pass through to the caller of the check.
std::optional<VersionManifest> manifest_of_package(const fs::path& package) {
    try {
        return read_package_manifest({package});
    } catch (const LauncherError&) {
        return std::nullopt;
    }
}

/// The launcher judges a version by the folder's own manifest, so that is one of the files to check.
std::vector<std::string> damaged_files(const std::optional<VersionManifest>& manifest, const fs::path& folder,
                                       ProgressSink& sink) {
    std::vector<std::string> files;
    // Without a manifest there is nothing to compare the files with, so the list then holds
    // manifest.json alone.
    if (manifest) files = verify_files(*manifest, folder, sink);
    if (!manifest || !folder_has_manifest(folder, *manifest)) files.emplace_back(manifest_file_name);
    return files;
}

std::optional<DamagedVersion> check_version(const Installation& installation, Component component,
                                            const std::string& version, ProgressSink& sink) {
    DamagedVersion damage{.component = component, .version = version, .files = {}};
    const InstalledVersion* entry = installation.record.find_version(component, version);
    // A slot may name a version that has no entry. It is reported with no files and no usable
    // package, which makes repair list it as not repaired.
    if (!entry) return damage;

    sink.step("Checking " + version_label(component, version), entry->installed_size, Cancellable::yes);
    const fs::path folder = installation.version_folder(component, version);
    damage.package_usable = installation.kept_package_usable(*entry);
    // The package is preferred because the folder's manifest may itself be damaged, and would then
    // vouch for the wrong files.
    const auto manifest = damage.package_usable ? manifest_of_package(installation.package_path(*entry))
                                                : read_folder_manifest(folder);
    damage.files = damaged_files(manifest, folder, sink);
    // Intact files are not enough: with the package gone the version is still reported, with an
    // empty file list.
    if (damage.package_usable && damage.files.empty()) return std::nullopt;
    return damage;
}

/// Empty for a file that is no sound package under its proper name.
std::optional<InstalledVersion> describe_kept_package(const fs::path& file) {
    if (file.extension() != ".zip") return std::nullopt;
    // Catches every standard exception, unlike manifest_of_package(), so that one bad file in the
    // folder cannot stop the rebuild.
    try {
        InstalledVersion entry = describe_package(read_package_manifest({file}), file);
        // The name has to match what the entry itself yields, because an entry is all that later
        // code has for finding its package.
        if (file.filename() != package_file_name(entry)) return std::nullopt;
        return entry;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// For 1.3.0, 1.2.0 and 1.1.0 the active version is 1.3.0 and the previous one 1.2.0. With a single
// version there is nothing to fall back to. The trial stays empty, so the chosen version is not
// treated as being on trial.
VersionSlots slots_for_newest(const std::vector<std::string>& newest_first) {
    if (newest_first.empty())
        throw LauncherError(ErrorKind::needs_repair,
                            "The installation is too damaged to repair on its own. Start the setup program "
                            "again and choose this folder.",
                            "no usable package");
    VersionSlots slots;
    slots.active = newest_first[0];
    if (newest_first.size() > 1) slots.previous = newest_first[1];
    return slots;
}

} // namespace

CheckReport check_installation(const DataRules& rules, const Installation& installation, ProgressSink& sink) {
    CheckReport report;
    for (const Component component : {Component::launcher, Component::game}) {
        const VersionSlots& slots = installation.record.slots(component);
        for (const std::string& version : {slots.active, slots.previous}) {
            // An empty slot means no version and is no damage.
            if (version.empty()) continue;
            if (auto damage = check_version(installation, component, version, sink))
                report.versions.push_back(std::move(*damage));
        }
    }
    report.entry_program_ok = installation.entry_program_current();
    report.originals = full_check(rules, installation.paths, sink);
    return report;
}

RepairResult repair_installation(const DataRules& rules, Installation& installation,
                                 const CheckReport& report, const std::optional<Originals>& source,
                                 const BuildInfoProbe& probe, ProgressSink& sink) {
    RepairResult result;
    for (const DamagedVersion& damage : report.versions) {
        // Looked up anew for each version, because the pointer is valid only until the list of
        // versions changes.
        const InstalledVersion* entry = installation.record.find_version(damage.component, damage.version);
        if (entry && damage.package_usable) {
            installation.install_package({installation.package_path(*entry)}, probe, sink);
            // Saved after each version and not once at the end, so a failure in a later one does
            // not lose what was restored before it.
            installation.save_record();
        } else {
            result.not_repaired.push_back(version_label(damage.component, damage.version));
        }
    }

    // Whatever the report says: a check that found the launcher's own copy gone could not judge this one.
    if (!installation.place_entry_program()) result.not_repaired.emplace_back(start_program_label);

    if (!report.originals.intact()) {
        // Without a source this is no error: the result tells the caller to ask for one.
        if (source) import_originals(rules, *source, installation, sink);
        result.originals_needed = !source;
    }
    return result;
}

Installation Installation::rebuild_from_packages(const app::InstallationPaths& paths) {
    Installation installation = create(paths);
    InstallationRecord& record = installation.record;
    for (const fs::path& file : platform::list_folder(packages_folder(paths)))
        if (auto entry = describe_kept_package(file)) record.versions.push_back(std::move(*entry));
    // Each component needs at least one sound package; if either has none, this throws and no
    // record is returned.
    for (const Component component : {Component::game, Component::launcher})
        record.slots(component) = slots_for_newest(record.versions_of(component));
    // Set only after both components have an active version.
    record.complete = true;
    return installation;
}

} // namespace zvr::launcher
