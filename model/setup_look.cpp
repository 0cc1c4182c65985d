/*
 * Fills a SetupLook with verdicts on a source and a destination. take_look handles the source
 * first, because check_destination reads the source path from the same result. What the checks
 * throw as a std::exception ends up as a problem text there.
 */
#include "model/setup_look.h"

#include "older_game/sources.h"
#include "older_game/stored_copy.h"

#include <algorithm>

namespace zvr::launcher {
namespace {

void check_source(const DataRules& rules, SetupLook& result, const std::filesystem::path& source) {
    result.source = source;
    result.originals.reset();
    result.source_problem.clear();
    try {
        result.originals = open_source(rules, source);
        result.source = result.originals->source;
    } catch (const std::exception& error) {
        result.source_problem = error.what();
    }
}

} // namespace

void check_destination(const DataRules& rules, SetupLook& result, const std::filesystem::path& folder) {
    result.destination.reset();
    result.destination_problem.clear();
    result.originals_in_place = false;

    // Only the first answer says which folder will be used, and so whether the two files need room too.
    const std::uint64_t originals_size = rules.program.size + rules.data.size;
    // The minimum keeps the unsigned subtraction from wrapping: if 100 bytes were needed and the
    // originals took 120, this gives 0.
    const std::uint64_t without_originals =
        result.space_needed - std::min(result.space_needed, originals_size);
    try {
        const Destination found = inspect_destination(folder, result.source, without_originals);
        result.originals_in_place = quick_check(rules, {found.folder}).intact();
        // With the originals in place, the smaller demand was the right one and the first answer
        // stands. Otherwise the folder is judged again for the full space.
        result.destination = result.originals_in_place
                                 ? found
                                 : inspect_destination(folder, result.source, result.space_needed);
    } catch (const std::exception& error) {
        result.destination_problem = error.what();
    }
}

void take_look(const DataRules& rules, SetupLook& result, const LookRequest& request) {
    auto folder = request.destination;
    if (request.source) {
        check_source(rules, result, *request.source);
        // A folder in the request has precedence. If the new source could not be opened, the known
        // destination keeps its old verdict.
        if (!folder && result.originals && result.destination) folder = result.destination->folder;
    }
    if (folder) check_destination(rules, result, *folder);
}

} // namespace zvr::launcher
