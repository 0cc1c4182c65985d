/*
 * Decides whether the files found in one place make a usable pair, and words the error for the
 * user if they do not. `pick_originals` tests presence, then duplicates, then sizes, and each step
 * relies on the one before. Contents are not read here, so a file of the right size can still be
 * the wrong one.
 */
#include "older_game/originals.h"

#include "foundation/launcher_error.h"

namespace zvr::launcher {

namespace {

void require_both_files(const FoundFiles& found) {
    // Tested first, so that the two messages below can say that the other file is present.
    if (found.empty())
        throw LauncherError(ErrorKind::source_missing,
                            "Brimholt was not found here. Choose the disc, its ISO image, or the folder that "
                            "contains quorbin.dat and Brimholt.exe.");
    if (found.data.empty())
        throw LauncherError(
            ErrorKind::source_missing,
            "Brimholt.exe is here, but quorbin.dat is missing. Both files from the disc are needed.");
    if (found.program.empty())
        throw LauncherError(
            ErrorKind::source_missing,
            "quorbin.dat is here, but Brimholt.exe is missing. Both files from the disc are needed.");
}

} // namespace

Originals pick_originals(const DataRules& rules, FoundFiles&& found, std::filesystem::path source) {
    // Ensures that both lists have a first element, which the size checks and the moves below use.
    require_both_files(found);
    if (found.data.size() > 1 || found.program.size() > 1)
        throw_bad_source("The same game file is here more than once, with different upper and lower case "
                         "names. Choose a place with one copy.",
                         {});
    // The data file goes first, so if both sizes are wrong, it is the one named in the error.
    check_original_size(found.data.front().size, rules.data);
    check_original_size(found.program.front().size, rules.program);
    return {.data = std::move(found.data.front()),
            .program = std::move(found.program.front()),
            .source = std::move(source)};
}

void check_original_size(std::uint64_t actual, const app::OriginalFile& rule) {
    if (actual == rule.size) return;
    // The size must match to the byte. The message is the same for either file; the detail says
    // which one and how long it is.
    throw_bad_source("This is not the supported edition, or the copy is incomplete. Zorvane Racing needs "
                     "both files from the English Brimholt disc.",
                     std::string(rule.name) + " has " + std::to_string(actual) + " bytes");
}

void throw_bad_source(const std::string& message, std::string detail) {
    throw LauncherError(ErrorKind::source_unsuitable, message, std::move(detail));
}

} // namespace zvr::launcher
