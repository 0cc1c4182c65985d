/*
 * Puts package archives through installing, reading, unpacking and writing, and compares faults,
 * files and progress with what is expected. The first group takes archives made by a Python script
 * and sends them through install_package: good ones must end up on disk, and bad ones must stop
 * with their own fault and leave disk and record as they were. The second group writes one small
 * game package per test, reads its manifest, and uses that pair to try offsets, unpacking,
 * cancelling and refusals to write.
 */
#include "installation/package.h"
#include "installation/version_files.h"
#include "tests/installation/helpers.h"
#include "tests/support/host.h"

namespace zvr::launcher {
namespace {

using namespace test;
using testing::IsEmpty;
using testing::StartsWith;

class ForeignArchives : public WithInstallation {
protected:
    // Members are constructed before the constructor body runs, so the folder is ready when the
    // script receives its path.
    ForeignArchives() { run_on_host({"python3", ZVR_FOREIGN_ARCHIVES, host_path(archives.path())}); }

    TempFolder archives;
};

TEST_F(ForeignArchives, SoundOnesAreAccepted) {
    installation.install_package({archives / "sound.zip"}, answer_from_manifest, sink);
    EXPECT_EQ(read_text(game_folder() / "zorvane-racing.exe"), "a program");
    EXPECT_EQ(read_text(game_folder() / "empty"), "");
    // An archive of 4096 files still reads. The too_many_files case in the next test covers the
    // refusal.
    EXPECT_EQ(read_package_manifest({archives / "most_files.zip"}).files.size(), 4096U);
}

TEST_F(ForeignArchives, HostileOnesAreRefusedBeforeAnythingRunsOrMoves) {
    // Each pair is an archive name without ".zip" and the start of the fault it must cause. Only
    // the start is compared, so an entry such as "assets/a.txt: " leaves the rest of the message
    // open.
    const std::pair<std::string, const char*> cases[] = {
        {"too_many_files", "too many files"},
        {"climbs_out", "unsafe file name: ../outside.txt"},
        {"climbs_out_backwards", "unsafe file name: ..\\outside.txt"},
        {"absolute", "unsafe file name: /outside.txt"},
        {"link", "entry is not a plain file: link"},
        {"folder", "entry is not a plain file: assets/"},
        {"encrypted", "entry is not a plain file: assets/a.txt"},
        {"unknown_method", "entry is not a plain file: manifest.json"},
        {"same_but_for_case", "duplicate file name: ASSETS/A.TXT"},
        {"file_as_folder", "file used as a folder: empty/x"},
        {"claims_too_much", "the contents are too large"},
        {"no_manifest", "no manifest.json"},
        {"huge_manifest", "no manifest.json"},
        {"target_climbs_out", "manifest.json: invalid target"},
        {"unlisted_file", "files do not match the manifest"},
        {"other_size", "files do not match the manifest: assets/a.txt"},
        {"other_bytes", "wrong hash: assets/a.txt"},
        {"bomb", "assets/a.txt: "},
        {"cut_short", "failed finding central directory"},
    };
    const auto before = contents_of(temp.path());
    // Installing calls this to question an unpacked program. Throwing here would put "probed" in
    // place of the expected fault, so a refused archive whose program was started after all fails
    // the test.
    const auto never_asked = [](const std::filesystem::path&) -> std::string {
        throw std::logic_error("probed");
    };
    for (const auto& [name, fault] : cases) {
        const PackageLocation package{archives / (name + ".zip")};
        EXPECT_THAT(package_fault([&] { installation.install_package(package, never_asked, sink); }),
                    StartsWith(fault));
        // The comparison takes in all of temp, so leftovers outside the game folder count as well.
        EXPECT_EQ(contents_of(temp.path()), before) << name;
    }
    EXPECT_EQ(installation.record, saved_record());
}

class Package : public testing::Test {
protected:
    TempFolder temp;
    // The order of these members matters: the package is written into temp, and the manifest is
    // then read from that package.
    std::filesystem::path file = write_package(temp.path(), quick_game("1.0.0"));
    VersionManifest manifest = read_package_manifest({file});
    ProgressSink sink;
};

TEST_F(Package, OursCanBeReadByOtherPrograms) {
    run_on_host({"python3", "-m", "zipfile", "--extract", host_path(file), host_path(temp / "out")});
    EXPECT_EQ(read_text(temp / "out/assets/track.txt"), "the track of 1.0.0");
    EXPECT_EQ(read_folder_manifest(temp / "out"), manifest);
}

TEST_F(Package, IsReadInPlaceInsideALargerFileButNeverBeyondIt) {
    const std::string archive = read_text(file);
    // "before" is six bytes long, so the archive starts at offset 6 and its own length ends it
    // ahead of "after".
    write_text(temp / "large", "before" + archive + "after");
    EXPECT_EQ(read_package_manifest({temp / "large", 6, archive.size()}), manifest);

    // The large file is archive.size() + 11 bytes long. The first range ends at archive.size() +
    // 12, one byte too far. In the second, UINT64_MAX + 2 wraps round to 1, so a check on the
    // plain sum would let it through.
    for (const PackageLocation& outside :
         {PackageLocation{temp / "large", 6, archive.size() + 6},
          PackageLocation{temp / "large", UINT64_MAX, 2}, PackageLocation{temp / "missing"}})
        EXPECT_EQ(package_fault([&] { read_package_manifest(outside); }),
                  "cannot open " + platform::to_utf8(outside.file));

    // One byte over 512 MiB. The file still begins with "before" and is no archive from offset 0,
    // yet the fault is about its size.
    std::filesystem::resize_file(temp / "large", 512 * MiB + 1);
    EXPECT_EQ(package_fault([&] { read_package_manifest({temp / "large"}); }), "the archive is too large");
}

TEST_F(Package, UnpacksOnlyIntoAFolderOfItsOwn) {
    unpack_package({file}, manifest, temp / "out", sink);
    EXPECT_EQ(sink.snapshot().done, manifest.installed_size());
    // The folder now exists, so the same call is refused. The checks after it show that the files
    // of the first unpacking are still whole.
    refusal(ErrorKind::general, "A working folder already exists.",
            [&] { unpack_package({file}, manifest, temp / "out", sink); });
    EXPECT_THAT(verify_files(manifest, temp / "out", sink), IsEmpty());
    EXPECT_EQ(read_text(temp / "out/manifest.json"), manifest_to_json(manifest));
}

TEST_F(Package, LeavesNoFolderAfterAFaultOrACancel) {
    // Only the manifest in memory gains this file. The archive lacks it, so unpacking must fail
    // and take its folder away again.
    manifest.files.push_back({"absent", 1, std::string(64, '0'), false});
    EXPECT_EQ(package_fault([&] { unpack_package({file}, manifest, temp / "out", sink); }), "missing absent");
    EXPECT_FALSE(platform::path_exists(temp / "out"));

    // The manifest still lists the absent file, but Cancelled comes out, so the cancel is noticed
    // before that fault.
    sink.step("Unpacking", 0, Cancellable::yes);
    sink.request_cancel();
    EXPECT_THROW(unpack_package({file}, manifest, temp / "out", sink), Cancelled);
    EXPECT_FALSE(platform::path_exists(temp / "out"));
}

TEST_F(Package, IsNotWrittenWithoutItsProgramOrWithALink) {
    // Empties the list first, so that no entry from the package above or from an earlier attempt
    // is carried over.
    const auto pack = [&] {
        manifest.files.clear();
        write_package_archive(temp / "content", manifest, temp / "new.zip");
    };
    write_text(temp / "content/readme.txt", "x");
    EXPECT_EQ(package_fault(pack), "manifest.json: the package does not contain zorvane-racing.exe");

    // With the program in place the first fault is gone, which leaves the link as the reason for
    // the refusal.
    write_text(temp / "content/zorvane-racing.exe", "x");
    make_folder_link(temp / "content/link", temp.path());
    EXPECT_THAT(thrown_by<std::runtime_error>(pack).what(), StartsWith("not a plain file: "));
    EXPECT_FALSE(platform::path_exists(temp / "new.zip"));
}

} // namespace
} // namespace zvr::launcher
