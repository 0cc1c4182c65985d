/*
 * Keeps the program at the top of an installation equal to the copy in the active launcher's
 * folder. Placing compares the two digests first, then copies the launcher's program into a work
 * folder, checks that copy against the launcher's manifest and only then moves it to the top.
 */
#include "foundation/platform/file.h"
#include "installation/installation.h"
#include "installation/version_files.h"
#include "installation/work_folder.h"

namespace zvr::launcher {
namespace {

namespace fs = std::filesystem;

bool manifest_lists_another_digest(const fs::path& launcher_folder, const std::string& digest) {
    const auto manifest = read_folder_manifest(launcher_folder);
    const ManifestFile* listed = manifest ? manifest->find_file(entry_program_name) : nullptr;
    // With no manifest or no entry there is nothing to compare, and the answer is false.
    return listed && listed->sha256 != digest;
}

} // namespace

bool Installation::entry_program_current() const {
    const auto shipped = file_digest(active_folder(Component::launcher) / entry_program_name);
    // A missing program at the top has an empty digest, which differs from the shipped one, so it
    // gets placed.
    return !shipped || file_digest(entry_program_path(paths)) == shipped;
}

bool Installation::place_entry_program() const {
    if (entry_program_current()) return true;
    const fs::path launcher_folder = active_folder(Component::launcher);
    const WorkFolder work(new_work_folder());
    const fs::path copy = work.path() / entry_program_name;
    try {
        const auto digest = platform::copy_file_to_new(launcher_folder / entry_program_name, copy);
        // The program at the top is the player's only way in: never trade it for a damaged one.
        if (manifest_lists_another_digest(launcher_folder, digest.value())) return false;
        platform::replace_file(copy, entry_program_path(paths));
        return true;
    } catch (const platform::FileError&) {
        return false;
    }
}

} // namespace zvr::launcher
