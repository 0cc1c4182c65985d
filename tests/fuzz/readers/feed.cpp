#include "updates/feed.h"

#include "foundation/launcher_error.h"
#include "foundation/sha256.h"
#include "tests/fuzz/harness.h"

void zvr::fuzz::try_input(ByteView input) {
    using namespace launcher;
    FeedDocument feed;
    try {
        feed = parse_feed(text_of(input));
    } catch (const LauncherError&) {
        return;
    }
    for (const Release& release : feed.releases)
        require(is_sha256_hex(release.sha256));
    // Not the documents themselves: a launcher's release loses the members that only a game's has.
    const std::string written = write_feed(feed);
    require(write_feed(parse_feed(written)) == written);
}
