/*
 * Matches file names while ignoring the case of ASCII letters. The folder search rests on the test
 * of a single path, which in turn rests on the plain comparison of two strings.
 */
#include "older_game/game_data/file_names.h"

#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "foundation/text.h"

namespace zvr::app {

namespace fs = std::filesystem;

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ascii_lower(a) == ascii_lower(b);
}

bool has_name(const fs::path& path, std::string_view name) {
    try {
        return same_name(platform::to_utf8(path.filename()), name);
    } catch (const fs::filesystem_error&) {
        return false;
    }
}

std::optional<fs::path> find_file_ignoring_case(const fs::path& folder, std::string_view name) {
    if (fs::path exact = folder / platform::from_utf8(name); platform::is_file(exact)) return exact;
    // The exact spelling was not a file, so the entries are tried until one fits; a folder of that
    // name is passed over.
    for (const fs::path& entry : platform::list_folder(folder))
        if (has_name(entry, name) && platform::is_file(entry)) return entry;
    return std::nullopt;
}

} // namespace zvr::app
