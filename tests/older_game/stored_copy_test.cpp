/*
 * Compares the quick and the full check of a stored copy. Each test starts with a sound small copy
 * in a temporary folder and changes it step by step, so later expectations include the earlier
 * damage. The sink carries progress out of the full check and a request to cancel into it.
 */
#include "foundation/platform/folders.h"
#include "older_game/stored_copy.h"
#include "tests/support/discs.h"
#include "tests/support/files.h"
#include "tests/support/host.h"

#include <gtest/gtest.h>

namespace zvr::launcher {
namespace {

namespace fs = std::filesystem;
using namespace zvr::test;
using enum DataState;

class StoredCopy : public testing::Test {
protected:
    OriginalsState quick() const { return quick_check(small_rules(), paths); }
    OriginalsState full() { return full_check(small_rules(), paths, sink); }

    // The order matters: paths needs temp, and files writes the copy into the folder that paths
    // names.
    const TempFolder temp;
    const app::InstallationPaths paths{temp.path()};
    const Originals files = write_small_disc(paths.originals());
    ProgressSink sink;
};

// Flipping one bit changes the byte whatever it was and keeps the size. The content must not be
// empty.
std::string with_last_byte_changed(std::string content) {
    content.back() ^= 1;
    return content;
}

TEST_F(StoredCopy, OnlyTheFullCheckSeesAChangedByte) {
    EXPECT_TRUE(full().intact());

    write_text(files.program.path, with_last_byte_changed(small_program()));
    EXPECT_EQ(full(), (OriginalsState{.data = intact, .program = damaged}));
    write_text(files.data.path, with_last_byte_changed(small_data()));
    EXPECT_EQ(full(), (OriginalsState{.data = damaged, .program = damaged}));
    // Both files are damaged by now, but their sizes still fit, which is all that the quick check
    // notices.
    EXPECT_TRUE(quick().intact());
}

TEST_F(StoredCopy, BothChecksTellAMissingFileFromOneOfAnotherSizeOrKind) {
    const auto expect_state = [&](OriginalsState state) {
        EXPECT_EQ(quick(), state);
        EXPECT_EQ(full(), state);
        EXPECT_FALSE(state.intact());
    };
    platform::remove_quietly(files.program.path);
    expect_state({.data = intact, .program = missing});
    write_text(files.data.path, small_data() + "x");
    expect_state({.data = damaged, .program = missing});

    platform::remove_quietly(files.data.path);
    // The name is free since the program was removed above. A folder there counts as damaged, not
    // as missing.
    platform::create_folders(files.program.path);
    expect_state({.data = missing, .program = damaged});
}

TEST_F(StoredCopy, TheFullCheckCountsTheDataFileLastAndCanBeCancelled) {
    full();
    const Progress progress = sink.snapshot();
    EXPECT_EQ(progress.text, "Checking the original game files");
    // The total is that of the data file alone, so the count starts anew for each file instead of
    // adding them up.
    EXPECT_EQ(progress.total, small_data().size());
    EXPECT_EQ(progress.done, progress.total);

    // The check before this ran to its end; the request stays in the sink and stops the next one.
    sink.request_cancel();
    EXPECT_THROW(full(), Cancelled);
}

} // namespace
} // namespace zvr::launcher
