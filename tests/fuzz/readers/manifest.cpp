/*
 * Checks that an accepted manifest passes the target, file name and size rules and can be written
 * and read back.
 */
#include "installation/manifest.h"

#include "foundation/launcher_error.h"
#include "tests/fuzz/harness.h"

void zvr::fuzz::try_input(ByteView input) {
    using namespace launcher;
    VersionManifest manifest;
    try {
        manifest = parse_manifest(text_of(input));
    } catch (const LauncherError&) {
        return;
    }
    require(is_safe_target(manifest.target) && manifest.installed_size() <= max_installed_size);
    for (const ManifestFile& file : manifest.files)
        require(is_safe_file_name(file.path));

    // What an install writes into the version folder must read back.
    const std::string written = manifest_to_json(manifest);
    // Compares two written texts, because the input itself may be laid out differently.
    require(manifest_to_json(parse_manifest(written)) == written);
}
