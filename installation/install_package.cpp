/*
 * Installs one package by way of a work folder. The manifest is read first, then the archive is
 * copied, described and unpacked, and its program is questioned through the probe. Only after that
 * does the installation change: first the version's folder, then the kept archive, and last the
 * entry in memory. One InstalledVersion travels through these steps, filled from the manifest and
 * the archive and completed by the program's own answer.
 */
#include "foundation/json.h"
#include "foundation/launcher_error.h"
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "installation/installation.h"
#include "installation/version_files.h"
#include "installation/work_folder.h"

#include <stdexcept>
#include <utility>

namespace zvr::launcher {
namespace {

namespace fs = std::filesystem;

/// From here on only the copy is read, so what is kept is what was unpacked, whatever happens to the source.
void copy_package(const PackageLocation& package, const fs::path& to) {
    const auto source = platform::open_file(package.file);
    // A size of 0 means up to the end of the file: offset 1000 in a file of 5000 bytes copies
    // 4000.
    const std::uint64_t size = package.size != 0 ? package.size : source->size() - package.offset;
    platform::copy_to_new_file(*source, package.offset, size, to);
}

void take_build_info(const nlohmann::json& answer, InstalledVersion& entry) {
    if (field<std::string>(answer, "component") != component_name(entry.component) ||
        field<std::string>(answer, "version") != entry.version ||
        field<std::string>(answer, "target") != entry.target)
        throw std::runtime_error("the program reports another version");
    if (entry.component != Component::game) return;

    // These values replace the ones from the manifest. The arithmetic is not among the fields that
    // parse_manifest reads, so for a game it comes from here.
    const nlohmann::json lan = field(answer, "lan");
    entry.lan_rules = field<std::uint32_t>(lan, "rules");
    entry.lan_protocol = field<std::uint32_t>(lan, "protocol");
    entry.lan_arithmetic = field<std::string>(lan, "arithmetic");
}

/// Proves that the program runs here and is what `entry` says, and adds what only the program knows.
void question_program(const BuildInfoProbe& probe, const fs::path& program, InstalledVersion& entry) {
    try {
        take_build_info(parse_json(probe(program)), entry);
    } catch (const LauncherError&) {
        // Keeps its own kind instead of turning into wont_run.
        throw;
    } catch (const std::exception& error) {
        throw_wont_run(error.what());
    }
}

void place_version(const Installation& installation, const VersionManifest& manifest,
                   const fs::path& unpacked) {
    const fs::path folder = installation.version_folder(manifest.component, manifest.version);
    // A link counts as taken even if what it points to is gone.
    if (platform::path_exists(folder) || platform::is_link(folder)) {
        // The game may be running from this folder, so its lock is held until the files are
        // replaced. Repairing a launcher version takes the lock too.
        const auto game_lock = lock_game_or_refuse(installation.paths, "Close the game before repairing it.");
        replace_version_files(manifest, unpacked, folder);
    } else {
        platform::create_folders(folder.parent_path());
        // A new version arrives as one finished folder, so no half-filled one appears under its
        // name.
        platform::replace_file(unpacked, folder);
    }
    platform::flush_folder(folder.parent_path());
}

void enter_in_record(InstallationRecord& record, InstalledVersion entry) {
    InstalledVersion* earlier = record.find_version(entry.component, entry.version);
    if (!earlier) {
        record.versions.push_back(std::move(entry));
        return;
    }
    // The same archive keeps the health recorded for it, while different contents start with the
    // health of the new entry. A revocation stays in either case, so installing again does not
    // lift it.
    if (earlier->sha256 == entry.sha256) entry.health = earlier->health;
    entry.revoked = earlier->revoked;
    *earlier = std::move(entry);
}

} // namespace

InstalledVersion describe_package(const VersionManifest& manifest, const fs::path& archive) {
    InstalledVersion entry;
    entry.component = manifest.component;
    entry.version = manifest.version;
    entry.revision = manifest.revision;
    entry.target = manifest.target;
    entry.size = platform::open_file(archive)->size();
    entry.sha256 = platform::hash_file(archive).value();
    entry.installed_size = manifest.installed_size();
    entry.min_launcher = manifest.min_launcher;
    entry.profile_schema = manifest.profile_schema;
    entry.lan_rules = manifest.lan_rules;
    entry.lan_protocol = manifest.lan_protocol;
    entry.lan_arithmetic = manifest.lan_arithmetic;
    return entry;
}

void Installation::install_package(const PackageLocation& package, const BuildInfoProbe& probe,
                                   ProgressSink& sink) {
    sink.step("Checking the package", 0, Cancellable::yes);
    const VersionManifest manifest = read_package_manifest(package);
    const std::string label = version_label(manifest.component, manifest.version);
    const WorkFolder work(new_work_folder());
    const fs::path archive = work.path() / "package.zip";
    const fs::path unpacked = work.path() / "files";
    copy_package(package, archive);
    InstalledVersion entry = describe_package(manifest, archive);

    sink.step("Unpacking " + label, manifest.installed_size(), Cancellable::yes);
    unpack_package({archive}, manifest, unpacked, sink);

    sink.step("Checking that " + label + " runs here", 0, Cancellable::no);
    question_program(probe, unpacked / program_file_name(manifest), entry);

    sink.step("Installing " + label, 0, Cancellable::no);
    place_version(*this, manifest, unpacked);
    platform::create_folders(packages_folder(paths));
    // Must come before the next line, which moves the entry away. If this step fails, the record
    // in memory is still unchanged.
    platform::replace_file(archive, package_path(entry));
    enter_in_record(record, std::move(entry));
}

} // namespace zvr::launcher
