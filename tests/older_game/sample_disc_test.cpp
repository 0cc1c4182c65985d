/*
 * Runs the launcher's own rules against the full-size sample disc. The disc is opened as a folder
 * and as an image, then linked in as a stored copy to pass both the full check and the open check.
 * The last test breaks the stored copy in two ways and expects the same request for a repair, with
 * the cause kept in the detail.
 */
#include "foundation/launcher_error.h"
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "older_game/sources.h"
#include "older_game/stored_copy.h"
#include "tests/older_game/fixtures.h"
#include "tests/support/discs.h"
#include "tests/support/expect.h"
#include "tests/support/files.h"
#include "tests/support/host.h"

#include <gmock/gmock.h>

// The full-size disc under the rules that the launcher itself uses.
namespace zvr::launcher {
namespace {

using namespace zvr::test;

TEST(SampleDisc, IsAcceptedAsAFolderAndAsAnImage) {
    const Originals in_folder = open_source(canonical_rules(), sample_disc_folder());
    const Originals in_image = open_source(canonical_rules(), sample_disc_image());
    // Reads relative to the offset, since a file inside an image starts somewhere within it. A
    // wrong offset or size shows up in the last 100 bytes without reading the whole file.
    const auto last_bytes = [](const SourceFile& file) {
        return platform::read_range(file.path, file.offset + file.size - 100, 100);
    };
    EXPECT_EQ(last_bytes(in_image.data), last_bytes(in_folder.data));
    EXPECT_TRUE(platform::read_range(in_image.program.path, in_image.program.offset, in_image.program.size) ==
                sample_program());
}

TEST(SampleDisc, PassesTheFullCheckAndTheOpenCheckAsAStoredCopy) {
    const TempFolder temp;
    const app::InstallationPaths paths{temp / "installation"};
    // The link takes the place of the originals folder itself, so just its parent is created.
    platform::create_folders(paths.originals().parent_path());
    make_folder_link(paths.originals(), sample_disc_folder());

    ProgressSink sink;
    EXPECT_TRUE(full_check(canonical_rules(), paths, sink).intact());
    // Reports failure by throwing, which would fail the test. On success it leaves both fonts in
    // the cache, and the exact list below allows nothing beside them.
    canonical_rules().open_check(paths, temp / "user");
    EXPECT_THAT(names_in(temp / "user/cache"),
                testing::ElementsAre("GDATA_QXSYSTEMFONT6.bin", "GDATA_QXSYSTEMFONT8.bin"));
}

TEST(OpenCheck, TurnsEveryFailureIntoOneRequestForARepair) {
    const TempFolder temp;
    const app::InstallationPaths paths{temp / "installation"};
    // Checks what every failure has in common and returns the part that differs.
    const auto cause_of_failure = [&] {
        const auto error =
            thrown_by<LauncherError>([&] { canonical_rules().open_check(paths, temp / "user"); });
        EXPECT_EQ(error.kind, ErrorKind::needs_repair);
        EXPECT_STREQ(error.what(), "The stored game data could not be opened by the game.");
        return error.detail;
    };
    EXPECT_THAT(cause_of_failure(),
                testing::StartsWith("This installation's copy of quorbin.dat is missing"));

    // Stretched to the expected size, the file gets past the size check, and with a good program
    // beside it the failure moves on to the missing index.
    write_text(paths.originals() / "quorbin.dat", "no index");
    std::filesystem::resize_file(paths.originals() / "quorbin.dat", canonical_rules().data.size);
    write_bytes(paths.originals() / "Brimholt.exe", sample_program());
    EXPECT_EQ(cause_of_failure(), "the game data has no usable resource index in quorbin.dat");
}

} // namespace
} // namespace zvr::launcher
