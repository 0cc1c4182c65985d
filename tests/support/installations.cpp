/*
 * Builds packages from recipes and runs a real setup with them. A recipe becomes a manifest and a
 * folder of files, which are packed into an archive; `make_installation` hands such archives and
 * the small disc to `run_install`, with a probe that reads the manifest instead of starting a
 * program. `add_version` takes the same path for one more package.
 */
#include "tests/support/installations.h"

#include "foundation/build_info.h"
#include "foundation/json.h"
#include "foundation/platform/folders.h"
#include "installation/setup.h"
#include "installation/version_files.h"
#include "tests/support/discs.h"
#include "tests/support/files.h"
#include "tests/support/host.h"

namespace zvr::test {
namespace {

namespace fs = std::filesystem;
using namespace launcher;

// The target is not part of a recipe: it is that of the running build, so the packages suit the
// program that tests them.
VersionManifest manifest_for(const PackageRecipe& recipe) {
    VersionManifest manifest;
    manifest.component = recipe.component;
    manifest.version = recipe.version;
    manifest.revision = recipe.revision;
    manifest.target = app::build_target();
    manifest.min_launcher = recipe.min_launcher;
    manifest.profile_schema = recipe.profile_schema;
    manifest.lan_rules = recipe.lan_rules;
    manifest.lan_protocol = recipe.lan_protocol;
    return manifest;
}

void write_program(const fs::path& program, const PackageRecipe& recipe) {
    // The label in the text makes the placeholders of two versions differ, and so their digests
    // too.
    if (recipe.program == Program::placeholder) {
        write_text(program, "the program of " + version_label(recipe.component, recipe.version));
        return;
    }
    // `read_text` and `write_text` work in binary, so they copy an executable unchanged.
    write_text(program, read_text(windows_path(ZVR_STAND_IN_PROGRAM)));
    write_text(program.parent_path() / stand_in::steering_file_name,
               stand_in::steering_text(recipe.steering));
}

} // namespace

PackageRecipe game_recipe(const std::string& version, Program program) {
    return {.component = Component::game,
            .version = version,
            .program = program,
            .files = {{"assets/track.txt", "the track of " + version}}};
}

PackageRecipe launcher_recipe(const std::string& version, Program program) {
    return {.component = Component::launcher,
            .version = version,
            .program = program,
            .files = {{std::string(entry_program_name), "the entry program of " + version}}};
}

fs::path write_package(const fs::path& folder, const PackageRecipe& recipe) {
    VersionManifest manifest = manifest_for(recipe);
    const TempFolder content;
    write_program(content / program_file_name(manifest), recipe);
    // Must come after the program is written: a recipe's file may have the program's own path, and
    // the later write wins.
    for (const auto& [path, text] : recipe.files)
        write_text(content / path, text);

    // The file name is made from an `InstalledVersion`, so the manifest's three naming fields are
    // carried over.
    InstalledVersion named;
    named.component = manifest.component;
    named.version = manifest.version;
    named.target = manifest.target;
    fs::path package = folder / package_file_name(named);
    platform::create_folders(folder);
    write_package_archive(content.path(), manifest, package);
    return package;
}

std::string answer_from_manifest(const fs::path& program) {
    const VersionManifest manifest = read_folder_manifest(program.parent_path()).value();
    const nlohmann::json lan{
        {"rules", manifest.lan_rules}, {"protocol", manifest.lan_protocol}, {"arithmetic", "fixed"}};
    // Nested braces turn into a JSON object here because each inner pair begins with a text.
    return nlohmann::json{{"component", component_name(manifest.component)},
                          {"version", manifest.version},
                          {"target", manifest.target},
                          {"lan", lan}}
        .dump();
}

Installation make_installation(const fs::path& root, const std::vector<PackageRecipe>& recipes) {
    // The disc, the packages and the user data lie in a folder that is removed on return, so a
    // test may rely only on what the setup put under `root`.
    const TempFolder sources;
    InstallRequest request;
    request.destination.folder = root;
    request.originals = write_small_disc(sources / "disc");
    request.user_data = sources / "user data";
    for (const PackageRecipe& recipe : recipes)
        request.packages.push_back({write_package(sources.path(), recipe)});

    ProgressSink sink;
    Installation installation = run_install(small_rules(), request, answer_from_manifest, sink);
    installation.mark_active_good(Component::game);
    installation.mark_active_good(Component::launcher);
    return installation;
}

void add_version(Installation& installation, const PackageRecipe& recipe) {
    const TempFolder sources;
    ProgressSink sink;
    installation.install_package({write_package(sources.path(), recipe)}, answer_from_manifest, sink);
    // Without this the new version would be known to `installation` only, and one opened later
    // from the folder would not list it.
    installation.save_record();
}

void corrupt_file(const fs::path& file) {
    std::string bytes = read_text(file);
    // Flips the lowest bit of the middle byte, at index 2 of 5 for instance; a second call
    // restores the file. An empty file makes `at` throw.
    bytes.at(bytes.size() / 2) ^= 1;
    write_text(file, bytes);
}

} // namespace zvr::test
