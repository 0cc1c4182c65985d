/*
 * A root document that parses must give both roles a threshold their keys can reach, and must
 * survive being written and parsed again.
 */
#include "updates/root.h"

#include "foundation/launcher_error.h"
#include "tests/fuzz/harness.h"

void zvr::fuzz::try_input(ByteView input) {
    using namespace launcher;
    RootDocument root;
    try {
        root = parse_root(text_of(input));
    } catch (const LauncherError&) {
        return;
    }
    for (const Role& role : {root.root_role, root.feed_role})
        require(role.threshold >= 1 && role.threshold <= role.keys.size());
    require(parse_root(write_root(root)) == root);
}
