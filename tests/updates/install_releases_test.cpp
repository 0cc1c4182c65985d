/*
 * Takes updates from a published feed to a switched version, against a test server and an
 * installation on disk that starts with launcher 0.0.1, game 1.0.0 and one saves file. The usual
 * order is to offer packages, publish and plan from the feed, install the plan, then switch to it.
 * Installing only adds versions to the record, while switching backs up the saves and moves the
 * active version. Results are read from a record opened anew from disk, so a change that stayed in
 * memory would fail the test.
 */
#include "foundation/platform/folders.h"
#include "installation/save_backups.h"
#include "tests/support/installations.h"
#include "tests/updates/online.h"
#include "tests/updates/refusals.h"
#include "updates/install_releases.h"
#include "updates/switch_versions.h"
#include "updates/trust.h"

#include <gmock/gmock.h>

#include <functional>
#include <limits>
#include <optional>

namespace zvr::launcher {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::IsEmpty;
using namespace test;

// Goes with answer_from_manifest in install(). The first test instead takes the recipe's default
// program together with probe_build_info.
PackageRecipe game(const std::string& version) {
    return game_recipe(version, Program::placeholder);
}

PackageRecipe launcher(const std::string& version) {
    return launcher_recipe(version, Program::placeholder);
}

class Updating : public OnlineTest {
protected:
    Updating() { write_text(saves, "my drivers"); }

    // The changes alter what the release claims, not the archive, which is how a test makes the
    // two disagree. The result is the path under which the server logs requests for it.
    std::string offer(const PackageRecipe& recipe, const UpdateServer::Details& changes = {}) {
        return server.add_release(write_package(folder / "offered", recipe), changes);
    }

    /// Publishes what was offered, and plans from it.
    UpdatePlan plan_from_feed() {
        server.publish_feed();
        UpdatePlan plan = plan_update(check_in(root), installation.record, service);
        // Drops the requests of the check itself, so that later looks at the log see only what
        // installing fetched.
        server.take_requests();
        return plan;
    }

    void install(const UpdatePlan& plan) {
        install_releases(installation, plan, service, *client, answer_from_manifest, sink);
    }

    /// How installing the feed's update fails, which must leave the installation as it was.
    Failure refusal() {
        // Planned outside failure_of, so that an error of the check ends the test and is not taken
        // for a refusal to install.
        const UpdatePlan plan = plan_from_feed();
        const InstallationRecord before = saved_record();
        Failure failure = failure_of([&] { install(plan); });
        EXPECT_EQ(saved_record(), before);
        // An equal record would not reveal an unpacked folder or a partial download left behind,
        // so the folders are looked at too.
        EXPECT_THAT(names_in(root / "game"), ElementsAre("1.0.0"));
        EXPECT_THAT(platform::list_folder(root / "downloads"), IsEmpty());
        return failure;
    }

    InstallationRecord saved_record() const { return Installation::open({root}).record; }

    // Members are initialized in the order of their declaration, and installation is built from
    // root, so root must stay above it.
    const std::filesystem::path root = folder / "installation";
    const std::filesystem::path saves = app::saves_path_in(folder / "user data");
    Installation installation = make_installation(root, {launcher("0.0.1"), game("1.0.0")});
};

TEST_F(Updating, TheWholeRoadFromANewRootToTheNewVersion) {
    const auto package = write_package(folder / "offered", game_recipe("1.1.0"));
    const std::string path = server.add_release(package);
    // The new root names new keys and is signed by the old root key and the new one. The feed that
    // follows is signed with the feed key named here.
    const std::string new_root = server.publish_root(2, {{"root_keys", json::array({"root 2"})},
                                                         {"feed_keys", json::array({"feed 2"})},
                                                         {"signers", json::array({"root", "root 2"})}});
    server.publish_feed({{"signers", json::array({"feed 2"})}});

    const UpdatePlan plan = plan_update(check_in(root), installation.record, service);
    EXPECT_THAT(load_trust(root).roots, ElementsAre(new_root));
    ASSERT_TRUE(plan.game);
    server.take_requests();

    // The connection breaks halfway. For an archive of 1001 bytes, half is 500, and the second
    // request must bring the other 501 instead of all 1001.
    const std::uint64_t half = plan.game->size / 2;
    server.misbehave(path, {Fault{{"drop_after", half}}});
    const auto lock = installation.lock_for_change();
    install_releases(installation, plan, service, *client, probe_build_info, sink);
    const auto requests = server.take_requests();
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[1].body_bytes, plan.game->size - half);
    // If-Range makes a server send the rest only if the file is still the same, and the whole file
    // otherwise. Joining halves of two different archives is what it prevents.
    EXPECT_NE(requests[1].if_range, "");
    EXPECT_THAT(names_in(root / "downloads"), IsEmpty());
    EXPECT_THAT(saved_record().versions_of(Component::game), ElementsAre("1.1.0", "1.0.0"));
    EXPECT_EQ(saved_record().game.active, "1.0.0");

    EXPECT_EQ(switch_to_plan(installation, plan, saves), SwitchResult::done);
    EXPECT_EQ(saved_record().game, (VersionSlots{"1.1.0", "1.0.0", 0}));
    EXPECT_EQ(read_text(root / "game/1.1.0/assets/track.txt"), "the track of 1.1.0");
    // The backup bears the version that was active before the switch, not the new one.
    EXPECT_THAT(list_backups(saves), ElementsAre(testing::Field(&BackupEntry::version, "1.0.0")));
    EXPECT_FALSE(plan_update(check_in(root), installation.record, service).has_releases());
}

TEST_F(Updating, InstallsNothingUntilEveryArchiveIsHereAndFetchesNoneTwice) {
    const std::string game_path = offer(game("1.1.0"));
    const std::string launcher_path = offer(launcher("99.0.0"));
    const UpdatePlan plan = plan_from_feed();

    // The launcher is fetched first, so this failure comes when one of the two archives has
    // already arrived. Even so, the record must keep just its two original versions.
    server.misbehave(game_path, {Fault{{"status", 404}}});
    EXPECT_EQ(failure_of([&] { install(plan); }).kind, ErrorKind::offline);
    EXPECT_EQ(sink.snapshot().text, "Downloading game 1.1.0");
    EXPECT_EQ(sink.snapshot().total, plan.game->size);
    EXPECT_EQ(saved_record().versions.size(), 2U);

    install(plan);
    install(plan);
    EXPECT_EQ(saved_record().versions.size(), 4U);
    // The first attempt asks for both archives, the second only for the game that failed, and the
    // third for nothing, since both versions are installed by then.
    EXPECT_THAT(requested(&UpdateServer::Request::path), ElementsAre(launcher_path, game_path, game_path));
}

TEST_F(Updating, InstallsAVersionAgainThatCameFromAnotherArchive) {
    PackageRecipe earlier = game("1.1.0");
    // Other contents give the same version another digest, so the number alone must not make it
    // count as installed.
    earlier.files["assets/track.txt"] = "an earlier track";
    add_version(installation, earlier);
    offer(game("1.1.0"));
    install(plan_from_feed());
    EXPECT_EQ(read_text(root / "game/1.1.0/assets/track.txt"), "the track of 1.1.0");
}

TEST_F(Updating, DiscardsAnArchiveThatIsNotTheSignedOne) {
    const std::string path = offer(game("1.1.0"), {{"sha256", std::string(64, '0')}});
    EXPECT_EQ(refusal(), discarded(server.address() + path));
}

TEST_F(Updating, DiscardsAnArchiveWhoseManifestDisagreesWithItsRelease) {
    offer(game("1.1.0"), {{"version", "1.2.0"}});
    EXPECT_EQ(refusal(), discarded("1.2.0"));
    offer(game("1.1.0"), {{"min_launcher", "0.0.1"}});
    EXPECT_EQ(refusal(), discarded("1.1.0"));
    offer(game("1.1.0"), {{"profile_schema", 2}});
    EXPECT_EQ(refusal(), discarded("1.1.0"));
    // A release for another target would be passed over by the plan and never reach the manifest
    // comparison. The changed target stays in force, so the case after this one has to state it
    // too.
    service.target = "windows-arm64";
    offer(game("1.1.0"), {{"target", service.target}});
    EXPECT_EQ(refusal(), discarded("1.1.0"));
    offer(launcher("1.2.0"), {{"component", "game"}, {"target", service.target}});
    EXPECT_EQ(refusal(), discarded("1.2.0"));
}

TEST_F(Updating, RefusesAnAddressThatIsNotSecureOrClimbs) {
    // Names under .invalid never resolve, so a launcher that tried to connect would report being
    // offline instead of this.
    offer(game("1.1.0"), {{"url", "http://example.invalid/game.zip"}});
    EXPECT_EQ(refusal(), not_valid("http://example.invalid/game.zip"));
    offer(game("1.1.0"), {{"url", "../game.zip"}});
    EXPECT_EQ(refusal(), not_valid("unsafe reference ../game.zip"));
}

TEST_F(Updating, DownloadsNothingThatWouldNotFit) {
    constexpr std::uint64_t huge = 1ULL << 60;
    // The need is 64 MiB, 2000 bytes for an archive of 1000, and the installed size of 2^60 bytes.
    offer(game("1.1.0"), {{"size", 1000}, {"installed_size", huge}});
    EXPECT_EQ(refusal(), (Failure{ErrorKind::no_space, "There is not enough free space for this update.",
                                  std::to_string(64 * MiB + 2000 + huge)}));
    // Adding anything to the largest value would wrap around to a small sum that seems to fit, so
    // this must still count as too big.
    offer(game("1.1.0"), {{"installed_size", std::numeric_limits<std::uint64_t>::max()}});
    EXPECT_EQ(refusal().kind, ErrorKind::no_space);
    EXPECT_THAT(server.take_requests(), IsEmpty());
}

TEST_F(Updating, TheGameWaitsForANewLauncherAndForTheRunningGame) {
    offer(game("1.1.0"));
    offer(launcher("99.0.0"));
    const UpdatePlan plan = plan_from_feed();
    install(plan);

    // The plan holds both, but only the launcher is switched. The game is noted as pending and
    // stays at 1.0.0.
    EXPECT_EQ(switch_to_plan(installation, plan, saves), SwitchResult::launcher_switched);
    EXPECT_EQ(saved_record().launcher.active, "99.0.0");
    EXPECT_EQ(saved_record().pending_game, "1.1.0");

    // Choosing the active version again calls the waiting one off.
    switch_game_version(installation, "1.0.0", folder / "no saves");
    EXPECT_EQ(saved_record().pending_game, "");

    // The launcher is already active now, so the same plan goes on to the game and stops at the
    // lock held here, before any backup is made.
    auto running_game = lock_game(installation.paths);
    EXPECT_EQ(switch_to_plan(installation, plan, saves), SwitchResult::game_running);
    EXPECT_EQ(saved_record().pending_game, "1.1.0");
    EXPECT_EQ(saved_record().game, (VersionSlots{"1.0.0", "", {}}));
    EXPECT_THAT(list_backups(saves), IsEmpty());

    running_game.reset();
    // The name comes from the very record that the switch changes, and pending_game is empty at
    // the end of it.
    switch_game_version(installation, installation.record.pending_game, saves);
    EXPECT_EQ(saved_record().game.active, "1.1.0");
    EXPECT_EQ(saved_record().pending_game, "");
}

TEST_F(Updating, TheGameCannotStartFromTheBackupOfTheSavesToTheEndOfTheSwitch) {
    offer(game("1.1.0"));
    install(plan_from_feed());
    const auto switch_meanwhile = [&](const std::function<void()>& meanwhile) {
        switch_game_version(installation, "1.1.0", saves, meanwhile);
    };
    {
        const auto running_game = lock_game(installation.paths);
        bool backed_up = false;
        // Where switch_to_plan returns game_running and notes the version as pending, a direct
        // switch throws. It does so before the callback runs.
        EXPECT_EQ(failure_of([&] { switch_meanwhile([&] { backed_up = true; }); }),
                  (Failure{ErrorKind::busy, "The game is running. The change waits until it ends.", ""}));
        EXPECT_FALSE(backed_up);
        EXPECT_THAT(list_backups(saves), IsEmpty());
    }

    std::optional<platform::FileLock> started_meanwhile;
    // The callback plays a game that starts during the switch. The switch holds the game lock at
    // that moment, so the attempt comes back empty, and the lock is free again afterwards.
    switch_meanwhile([&] { started_meanwhile = lock_game(installation.paths); });
    EXPECT_FALSE(started_meanwhile);
    EXPECT_EQ(saved_record().game, (VersionSlots{"1.1.0", "1.0.0", 0}));
    EXPECT_THAT(list_backups(saves), ElementsAre(testing::Field(&BackupEntry::version, "1.0.0")));
    EXPECT_TRUE(lock_game(installation.paths));
}

TEST_F(Updating, SwitchesOnlyToAnInstalledVersionThatCanOpenTheSaves) {
    offer(game("1.1.0"));
    const UpdatePlan plan = plan_from_feed();
    const auto try_switch = [&] { switch_to_plan(installation, plan, saves); };
    EXPECT_EQ(failure_of(try_switch),
              (Failure{ErrorKind::general, "That version is not installed.", "1.1.0"}));

    install(plan);
    const InstallationRecord before = saved_record();
    // Marks the saves as schema 2, which is more than 1.1.0 can open. The refusal has to come
    // before the backup and leave the record as it was.
    write_text(app::schema_marker_path(saves), "2");
    EXPECT_EQ(
        failure_of(try_switch),
        (Failure{ErrorKind::saves_too_new,
                 "Your drivers and saves were written by a newer version, which version 1.1.0 cannot open. "
                 "Nothing was changed. You can restore an older backup under Saves and try again.",
                 ""}));
    EXPECT_EQ(saved_record(), before);
    EXPECT_THAT(list_backups(saves), IsEmpty());
}

} // namespace
} // namespace zvr::launcher
