/*
 * Finds the two game files in whatever place the user chose: a folder, one of the files, or a disc
 * image. `open_source` picks the route; both routes look in the top folder first and then in its
 * "data" folder, collect candidates by name and leave the verdict to `pick_originals`. Problems
 * with the image or with reading it are turned into `LauncherError` with advice for the user.
 * `find_discs` runs the same search on each removable drive.
 */
#include "older_game/sources.h"

#include "foundation/binary_fields.h"
#include "foundation/launcher_error.h"
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "foundation/platform/system.h"
#include "older_game/game_data/file_names.h"

#include <algorithm>

namespace zvr::launcher {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view data_folder_name = "data";

/// Passes over a folder and a link that leads nowhere.
void add_if_file(const fs::path& entry, std::vector<SourceFile>& candidates) {
    std::error_code error;
    // Three outcomes: a size makes the entry a candidate, no size and no error passes over it, and
    // an error stops the search unless the entry is a link.
    if (const auto size = platform::size_of_file(entry, error))
        candidates.push_back({.path = entry, .offset = 0, .size = *size});
    else if (error && !platform::is_link(entry))
        throw_unreadable_source(error.message());
}

SourceFile file_in_image(const fs::path& image, const iso9660::Entry& entry) {
    // A `SourceFile` has room for one offset and one size, so a file in several parts cannot be
    // described.
    if (!entry.plain) throw iso9660::Error(iso9660::ErrorKind::unsupported, "file in several parts");
    return {.path = image, .offset = entry.offset, .size = entry.size};
}

Originals open_folder(const DataRules& rules, const fs::path& folder) {
    if (!platform::is_folder(folder))
        throw LauncherError(
            ErrorKind::source_missing,
            "That place is not available. If it is on a disc or USB drive, connect it and try again.",
            platform::to_utf8(folder));

    // One of the two files is enough to settle on this folder. The "data" folder is then not
    // searched, and the error names the file that is missing here.
    if (FoundFiles found = match_folder(rules, folder); !found.empty())
        return pick_originals(rules, std::move(found), folder);
    const fs::path data_folder = folder / data_folder_name;
    // If nothing is found here either, `pick_originals` reports both files as missing. On success
    // the source is the "data" folder, not the one chosen.
    return pick_originals(rules, match_folder(rules, data_folder), data_folder);
}

FoundFiles search_image(const DataRules& rules, const fs::path& file, const iso9660::Image& image) {
    const std::vector<iso9660::Entry> top = image.list(image.root());
    // As in `open_folder`, one match at the top is enough to end the search.
    if (FoundFiles found = match_image_folder(rules, file, top); !found.empty()) return found;

    // Only the first folder with that name is looked at.
    const auto data_folder = std::ranges::find_if(top, [](const iso9660::Entry& entry) {
        return entry.is_dir && app::same_name(entry.name, data_folder_name);
    });
    if (data_folder == top.end()) return {};
    return match_image_folder(rules, file, image.list(*data_folder));
}

// The reader is declared before the image that points to it, so it outlives it. The result holds
// only a path, offsets and sizes, so the reader can close on return.
Originals read_image(const DataRules& rules, const fs::path& file) {
    const auto reader = platform::open_file(file);
    const iso9660::Image image(reader.get());
    FoundFiles found = search_image(rules, file, image);

    // Primary names may have been shortened, so the program file could be there under another one.
    if (!image.joliet() && !found.data.empty() && found.program.empty())
        throw iso9660::Error(iso9660::ErrorKind::unsupported, "shortened names");

    Originals originals = pick_originals(rules, std::move(found), file);
    // The offsets come unchecked from the directory records. A wrong size has already been
    // reported by `pick_originals`, so only a pair of the right sizes can be found incomplete
    // here.
    for (const SourceFile* game_file : {&originals.data, &originals.program})
        if (!range_fits(game_file->offset, game_file->size, reader->size()))
            throw iso9660::Error(iso9660::ErrorKind::incomplete, "game file");
    return originals;
}

const char* advice_for(iso9660::ErrorKind kind) {
    switch (kind) {
    case iso9660::ErrorKind::not_iso:
        return "This file is not an ISO disc image. Choose the .iso file, the disc, or the folder with both "
               "files. BIN/CUE, NRG and MDF images do not work.";
    case iso9660::ErrorKind::incomplete:
        return "This disc image is incomplete: it ends before the files on it do. Copy it again, or make a "
               "new one from the disc.";
    case iso9660::ErrorKind::damaged:
        return "The list of files in this disc image is damaged. Copy it again, or make a new one from the "
               "disc.";
    // Leaves the switch for the general advice below it.
    case iso9660::ErrorKind::unsupported: break;
    }
    return "This kind of disc image cannot be read here. Open it with your system, then choose the disc that "
           "appears.";
}

Originals open_image(const DataRules& rules, const fs::path& file) {
    // Reading trouble and trouble with the image's structure get different kinds of error, as the
    // first may pass when the disc is connected again. What `pick_originals` throws already has
    // its message and goes on as it is.
    try {
        return read_image(rules, file);
    } catch (const platform::FileError& error) {
        throw_unreadable_source(error.what());
    } catch (const iso9660::Error& error) {
        throw_bad_source(advice_for(error.kind), error.what());
    }
}

// Runs the full search and drops its result. Only a `LauncherError` counts as "no"; other
// exceptions go on to the caller.
bool is_usable_source(const DataRules& rules, const fs::path& where) {
    try {
        open_source(rules, where);
        return true;
    } catch (const LauncherError&) {
        return false;
    }
}

} // namespace

Originals open_source(const DataRules& rules, const fs::path& where) {
    // A place that does not exist comes this way too, and `open_folder` reports it as not
    // available.
    if (!platform::is_file(where)) return open_folder(rules, where);
    // Choosing either game file means choosing the folder it lies in, where the other one is
    // expected.
    if (app::has_name(where, rules.data.name) || app::has_name(where, rules.program.name))
        return open_folder(rules, where.parent_path());
    // Any other file is tried as an image, whatever its extension.
    return open_image(rules, where);
}

std::vector<fs::path> find_discs(const DataRules& rules) {
    std::vector<fs::path> drives = platform::removable_drives();
    // A drive that is empty or cannot be read fails the search and so drops out of the list
    // without an error.
    std::erase_if(drives, [&](const fs::path& root) { return !is_usable_source(rules, root); });
    return drives;
}

FoundFiles match_folder(const DataRules& rules, const fs::path& folder) {
    FoundFiles found;
    // Every match is kept, not just the first, so that `pick_originals` can notice two copies
    // whose names differ only in case.
    for (const fs::path& entry : platform::list_folder(folder)) {
        if (app::has_name(entry, rules.data.name))
            add_if_file(entry, found.data);
        else if (app::has_name(entry, rules.program.name))
            add_if_file(entry, found.program);
    }
    return found;
}

FoundFiles match_image_folder(const DataRules& rules, const fs::path& image,
                              const std::vector<iso9660::Entry>& entries) {
    FoundFiles found;
    for (const iso9660::Entry& entry : entries) {
        // A folder may bear a game file's name, but it is no candidate.
        if (entry.is_dir) continue;
        // `file_in_image` throws for a file in several parts, so it is called only for matching
        // names; other such files on the disc do no harm.
        if (app::same_name(entry.name, rules.data.name))
            found.data.push_back(file_in_image(image, entry));
        else if (app::same_name(entry.name, rules.program.name))
            found.program.push_back(file_in_image(image, entry));
    }
    return found;
}

// The kind is `source_missing` because the usual remedy is to connect the place again; the detail
// keeps the technical reason.
void throw_unreadable_source(std::string detail) {
    throw LauncherError(ErrorKind::source_missing,
                        "The disc, folder or image could not be read. Check that it is still connected and "
                        "that you may open it, then try again.",
                        std::move(detail));
}

} // namespace zvr::launcher
