#include "installation/import.h"

#include "foundation/launcher_error.h"
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "installation/work_folder.h"

namespace zvr::launcher {
namespace {

namespace fs = std::filesystem;

/// The digest of the copy as it is read back: a slow disc is read only once, and a bad write is caught too.
std::string copy_and_read_back(const SourceFile& source, const fs::path& to, std::uint64_t total,
                               ProgressSink& sink) {
    const platform::ProgressCallback advance = advance_or_stop(sink);
    bool reading_back = false;
    const auto advance_read_back = [&](std::uint64_t done) {
        if (!reading_back) sink.step("Checking the copied files", total, Cancellable::yes);
        reading_back = true;
        return advance(done);
    };
    const auto reader = platform::open_file(source.path);
    const auto digest =
        platform::copy_to_new_file(*reader, source.offset, source.size, to, advance, advance_read_back);
    if (!digest) throw Cancelled();
    return *digest;
}

bool source_is_to_blame(const platform::FileError& error, const SourceFile& source) {
    return !platform::is_disk_full(error) &&
           (error.path1() == source.path || !platform::path_exists(source.path));
}

void copy_checked(const SourceFile& source, const app::OriginalFile& rule, const fs::path& folder,
                  const char* step_text, ProgressSink& sink) {
    sink.step(step_text, rule.size, Cancellable::yes);
    std::string digest;
    try {
        digest = copy_and_read_back(source, folder / rule.name, rule.size, sink);
    } catch (const platform::FileError& error) {
        if (!source_is_to_blame(error, source)) throw;
        throw LauncherError(
            ErrorKind::source_missing,
            "The disc, folder or image stopped responding while it was read. Check it, then try again.",
            error.what());
    }
    if (digest != rule.sha256)
        throw_bad_source(std::string(rule.name) + " has the right size but different contents. It may be "
                                                  "modified, or the disc may have a read error.",
                         digest);
}

/// A move never replaces a folder, so one standing in a stored file's place would block every import.
/// Only that folder goes: a link inside it is unlinked, and what it points to stays.
void store(const fs::path& copy, const fs::path& stored) {
    if (platform::is_folder(stored)) platform::remove_tree(stored);
    platform::replace_file(copy, stored);
}

} // namespace

void import_originals(const DataRules& rules, const Originals& from, const Installation& installation,
                      ProgressSink& sink) {
    const WorkFolder work(installation.new_work_folder());
    // The small file first: another edition is then refused before the long copy.
    copy_checked(from.program, rules.program, work.path(), "Checking Brimholt.exe", sink);
    copy_checked(from.data, rules.data, work.path(), "Copying the game data", sink);

    sink.step("Storing the game data", 0, Cancellable::no);
    const fs::path stored = installation.paths.originals();
    platform::create_folders(stored);
    for (const std::string_view name : {rules.program.name, rules.data.name})
        store(work.path() / name, stored / name);
}

} // namespace zvr::launcher
