/*
 * Judges the two files in the originals folder one at a time, first by kind and size and then, in
 * the full check, by their SHA-256 digest, so that a file already found missing or damaged is
 * never read.
 */
#include "older_game/stored_copy.h"

#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"

namespace zvr::launcher {

namespace {

DataState state_by_size(const app::OriginalFile& rule, const app::InstallationPaths& paths) {
    const std::filesystem::path file = paths.originals() / rule.name;
    // The copy exists so that the source may go away, which a link back to it would not survive.
    if (platform::is_link(file)) return DataState::damaged;
    // Comes after the link test, so that a link whose target is gone counts as damaged and not as
    // missing.
    if (!platform::path_exists(file)) return DataState::missing;
    return platform::size_of_file(file) == rule.size ? DataState::intact : DataState::damaged;
}

DataState state_by_digest(const app::OriginalFile& rule, const app::InstallationPaths& paths,
                          ProgressSink& sink) {
    const auto digest = platform::hash_file(paths.originals() / rule.name, advance_or_stop(sink));
    // `hash_file` gives no digest when the sink stopped it, so a half-read file is not taken for
    // one with wrong content.
    if (!digest) throw Cancelled();
    return *digest == rule.sha256 ? DataState::intact : DataState::damaged;
}

} // namespace

OriginalsState quick_check(const DataRules& rules, const app::InstallationPaths& paths) {
    return {.data = state_by_size(rules.data, paths), .program = state_by_size(rules.program, paths)};
}

OriginalsState full_check(const DataRules& rules, const app::InstallationPaths& paths, ProgressSink& sink) {
    OriginalsState state = quick_check(rules, paths);
    sink.step("Checking the original game files", rules.data.size, Cancellable::yes);
    if (state.program == DataState::intact) state.program = state_by_digest(rules.program, paths, sink);
    if (state.data == DataState::intact) state.data = state_by_digest(rules.data, paths, sink);
    return state;
}

} // namespace zvr::launcher
