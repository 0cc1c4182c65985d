/*
 * Turns the text of manifest.json into a checked VersionManifest, and back into text. Reading goes
 * from the description to the file list and then to the check for the version's program; a failure
 * in any of them is reported as a damaged package. What passes has versions that parse, file names
 * that is_safe_file_name accepts and a bounded total size, and code that builds paths or adds up
 * sizes relies on that. Writing checks nothing.
 */
#include "installation/manifest.h"

#include "foundation/json.h"
#include "foundation/launcher_error.h"
#include "foundation/sha256.h"
#include "foundation/text.h"
#include "foundation/version.h"
#include "installation/version_fields.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace zvr::launcher {
namespace {

using nlohmann::json;

// Reader and writer share this number and the reader refuses any other, so raising it shuts out
// the packages made before.
constexpr std::uint32_t manifest_format = 1;

VersionManifest read_description(const json& document) {
    if (field<std::uint32_t>(document, "format") != manifest_format)
        throw std::runtime_error("unsupported package format");
    const auto component = parse_component(field<std::string>(document, "component"));
    if (!component) throw std::runtime_error("unknown component");

    VersionManifest manifest;
    manifest.component = *component;
    manifest.version = field<std::string>(document, "version");
    manifest.revision = field_or(document, "revision", "");
    manifest.target = field<std::string>(document, "target");
    manifest.min_launcher = field_or(document, "min_launcher", manifest.min_launcher);
    manifest.profile_schema = read_profile_schema(document);
    // version_folder and package_file_name build paths from the version, so it has to parse before
    // it gets that far.
    if (!parse_version(manifest.version) || !parse_version(manifest.min_launcher))
        throw std::runtime_error("the version is not a release number");
    if (!is_safe_target(manifest.target)) throw std::runtime_error("invalid target");
    // Without "lan" both numbers keep the defaults of VersionManifest. The block is accepted for
    // either component.
    if (document.contains("lan")) {
        const json lan = field(document, "lan");
        manifest.lan_rules = field<std::uint32_t>(lan, "rules");
        manifest.lan_protocol = field<std::uint32_t>(lan, "protocol");
    }
    return manifest;
}

ManifestFile read_file_entry(const json& element) {
    ManifestFile file;
    file.path = field<std::string>(element, "path");
    file.size = field<std::uint64_t>(element, "size");
    file.sha256 = field<std::string>(element, "sha256");
    file.executable = element.contains("executable") && field<bool>(element, "executable");
    return file;
}

std::vector<ManifestFile> read_file_list(const json& list) {
    if (!list.is_array() || list.empty() || list.size() > max_version_files)
        throw std::runtime_error("invalid file list");

    std::vector<ManifestFile> files;
    // Starting with the manifest's own name keeps a package from listing a file that would take
    // its place. Names are compared in lower case, because "Data.bin" and "data.bin" are usually
    // one file on Windows.
    std::set<std::string> taken_names{std::string(manifest_file_name)};
    // Counts down what is left instead of adding up, so huge sizes cannot wrap around: with 100
    // bytes left, a file of 60 leaves 40, and one of 50 is then refused.
    std::uint64_t room = max_installed_size;
    for (const json& element : list) {
        ManifestFile file = read_file_entry(element);
        const bool name_is_new = taken_names.insert(ascii_lower(file.path)).second;
        if (!is_safe_file_name(file.path) || !name_is_new || !is_sha256_hex(file.sha256) || file.size > room)
            throw std::runtime_error(join_message("invalid entry for ", file.path));
        room -= file.size;
        files.push_back(std::move(file));
    }
    return files;
}

void require_program(const VersionManifest& manifest) {
    // The target decides the name: in a game package, "windows-x86_64" asks for
    // "zorvane-racing.exe". It must match in letter case as well.
    const std::string name = program_file_name(manifest);
    const ManifestFile* program = manifest.find_file(name);
    if (!program || !program->executable)
        throw std::runtime_error(join_message("the package does not contain ", name));
}

json file_to_json(const ManifestFile& file) {
    json element{{"path", file.path}, {"size", file.size}, {"sha256", file.sha256}};
    // Left out when false, which is how read_file_entry takes an absent field.
    if (file.executable) element["executable"] = true;
    return element;
}

} // namespace

std::uint64_t VersionManifest::installed_size() const {
    std::uint64_t total = 0;
    // For a parsed manifest the sum cannot overflow, since read_file_list has held it to
    // max_installed_size.
    for (const ManifestFile& file : files)
        total += file.size;
    return total;
}

const ManifestFile* VersionManifest::find_file(std::string_view path) const {
    const auto found = std::ranges::find(files, path, &ManifestFile::path);
    // The pointer leads into `files`, so it holds only while the manifest lives and its list is
    // unchanged.
    return found == files.end() ? nullptr : &*found;
}

VersionManifest parse_manifest(std::string_view text) {
    try {
        const json document = parse_json(text);
        VersionManifest manifest = read_description(document);
        manifest.files = read_file_list(field(document, "files"));
        require_program(manifest);
        return manifest;
    } catch (const std::exception& error) {
        throw_package_damaged(join_message("manifest.json: ", error.what()));
    }
}

std::string manifest_to_json(const VersionManifest& manifest) {
    json document{{"format", manifest_format},   {"component", component_name(manifest.component)},
                  {"version", manifest.version}, {"revision", manifest.revision},
                  {"target", manifest.target},   {"min_launcher", manifest.min_launcher},
                  {"files", json::array()}};
    for (const ManifestFile& file : manifest.files)
        document["files"].push_back(file_to_json(file));
    // lan_arithmetic is neither written here nor read back; take_build_info gets it from the
    // program.
    if (manifest.component == Component::game) {
        document["profile_schema"] = manifest.profile_schema;
        document["lan"] = {{"rules", manifest.lan_rules}, {"protocol", manifest.lan_protocol}};
    }
    return document.dump(2) + '\n';
}

std::string program_file_name(const VersionManifest& manifest) {
    return program_file_name(manifest.component, manifest.target);
}

std::string join_message(const char* text, std::string_view name) {
    return std::string(text).append(name);
}

void throw_package_damaged(std::string detail) {
    throw LauncherError(ErrorKind::damaged, "The package is damaged and was not used.", std::move(detail));
}

} // namespace zvr::launcher
