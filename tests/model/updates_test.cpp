/*
 * Drives the launcher's model through whole update flows against a test server and checks both
 * what the model shows and what the record on disk says. A test adds releases, lets
 * start_and_check publish the feed and start the model, then acts through the model and waits for
 * its work with settle or poll_until. Releases must be added before the feed is published, and a
 * fault must be set before the request it is to hit. Several tests start the model more than once
 * on the same installation, which stands for closing and reopening the launcher.
 */
#include "foundation/platform/folders.h"
#include "tests/model/model_fixture.h"
#include "tests/support/update_server.h"
#include "updates/trust.h"

namespace zvr::launcher {
namespace {

using test::Fault;
using test::Program;
using testing::HasSubstr;
using testing::IsEmpty;
using Details = test::UpdateServer::Details;

class Updates : public ModelTest {
protected:
    Updates() {
        config.update_service = server.service();
        config.update_service->launcher_version = this_launcher;
        // test_build is copied into the factory here, so a test that later changes
        // config.update_service does not change which client is made.
        config.http_client_factory = [test_build = config.update_service->test_build] {
            return make_http_client(test_build);
        };
    }

    /// Returns the path at which it is served.
    std::string offer(const test::PackageRecipe& recipe, const Details& changes = {}) {
        return server.add_release(test::write_package(temp / "releases", recipe), changes);
    }

    std::string offer_game(const std::string& version, const Details& changes = {}) {
        return offer(test::game_recipe(version, Program::placeholder), changes);
    }

    // The version must be in the installation's record, because the result of find_version is
    // dereferenced unchecked.
    std::filesystem::path kept_package(Component component, const std::string& version) const {
        return installation.package_path(*installation.record.find_version(component, version));
    }

    // The feed is published first because on_window_shown triggers the check at start, unless the
    // settings turn it off. Calling this again in a test republishes the feed and starts the model
    // anew.
    void start_and_check(const Details& feed = {}) {
        server.publish_feed(feed);
        start();
        model->on_window_shown();
        settle();
    }

    void update() {
        model->update_now();
        settle();
    }

    void repair() {
        model->repair();
        settle();
    }

    void wait_for_request(const std::string& path) {
        poll_until([&] { return std::ranges::count(server.take_requests(), path, &Request::path) > 0; });
    }

    using Request = test::UpdateServer::Request;
    // Members are initialised before the constructor's body runs, so the server is ready when the
    // body asks for its service, and install() has run before that service is put into config.
    test::UpdateServer server;
    Installation installation = install();
};

TEST_F(Updates, AnOfferIsInstalledAfterAFailedTry) {
    const std::string archive = offer_game("1.1.0");
    // Gives the backup something to hold; it is later found under 1.0.0, the version being left.
    test::write_text(saves, "laps");
    start_and_check();
    EXPECT_EQ(model->update_state, UpdateState::available);

    // Set only after the check has succeeded, so it is the download that fails. The list holds a
    // single fault, and the retry gets through.
    server.misbehave(archive, {Fault{{"status", 404}}});
    update();
    EXPECT_EQ(model->message.value().action, MessageAction::try_again);
    EXPECT_EQ(record_on_disk().game.active, "1.0.0");

    model->run_retry();
    settle();
    EXPECT_EQ(model->message, success("Version 1.1.0 is ready. The previous version stays available."));
    EXPECT_EQ(model->update_state, UpdateState::up_to_date);
    EXPECT_EQ(model->state, InstallationState::ready);
    EXPECT_EQ(model->backups().at(0).version, "1.0.0");
    // A new game version needs no restart of the launcher, unlike a new launcher version.
    EXPECT_FALSE(model->close_now);
}

TEST_F(Updates, OneWhileTheGameRunsIsAppliedWhenItEnds) {
    // This version is played below, so it is built with the recipe's default program instead of
    // the placeholder.
    test::add_version(installation, test::game_recipe("1.0.1"));
    installation.select_version(Component::game, "1.0.1");
    start();
    play_until_on_screen();

    offer_game("1.1.0");
    // Starts the model a second time while the game is still running, so the new one has to find
    // out by itself that 1.0.1 is in use.
    start_and_check();
    update();
    EXPECT_EQ(model->message, info("Version 1.1.0 is installed and takes over when the running game ends."));
    EXPECT_EQ(record_on_disk().game.active, "1.0.1");

    stand_in::request_quit(logs);
    // The switch to 1.1.0 comes from polling the model after the game has quit, not from another
    // call to update.
    poll_until([&] { return model->message == success("Version 1.1.0 is ready to play."); });
    EXPECT_EQ(record_on_disk().game.active, "1.1.0");
    EXPECT_EQ(model->update_state, UpdateState::up_to_date);
}

TEST_F(Updates, ANewLauncherTakesOverBeforeItsGameDoes) {
    auto game = test::game_recipe("1.1.0", Program::placeholder);
    // Higher than this_launcher, which is 0.3.0, so the game can only be announced at first and
    // not offered.
    game.min_launcher = "0.4.0";
    offer(game);
    start_and_check();
    EXPECT_EQ(model->update_state, UpdateState::note_only);
    EXPECT_THAT(model->update_text, HasSubstr("needs launcher 0.4.0"));

    offer(test::launcher_recipe("0.4.0", Program::placeholder));
    start_and_check();
    update();
    model->poll();
    EXPECT_TRUE(model->close_now && model->relaunch);
    // The game waits although its launcher is installed, because the launcher now running is still
    // too old for it.
    EXPECT_EQ(record_on_disk().game.active, "1.0.0");

    // The version is kept in two places, and both must change to play the part of the relaunched
    // launcher. The start that follows then brings in the game without a call to update.
    config.launcher_version = config.update_service->launcher_version = "0.4.0";
    start_and_check();
    EXPECT_EQ(model->message, success("Version 1.1.0 is ready to play."));
    // The new launcher comes first, the replaced one second, and the third slot is empty.
    EXPECT_EQ(record_on_disk().launcher, (VersionSlots{"0.4.0", this_launcher, std::nullopt}));
    EXPECT_EQ(model->update_state, UpdateState::up_to_date);
}

TEST_F(Updates, AnOlderVersionIsFetchedWhenChosen) {
    offer_game("0.9.0");
    start_and_check();
    // 0.8.0 is neither installed nor in the feed, so the error is there at once, with no work to
    // settle.
    model->use_version("0.8.0");
    EXPECT_EQ(model->message, error("That version is not available.", MessageAction::try_again));

    model->use_version("0.9.0");
    settle();
    EXPECT_EQ(record_on_disk().game.active, "0.9.0");
    EXPECT_EQ(model->plan.game, std::nullopt);
}

TEST_F(Updates, AFailedCheckIsNoMessageAndALaterOneRenewsTheOffer) {
    offer_game("1.1.0");
    // Only the first request for the feed fails; the check made later in the test is answered
    // normally.
    server.misbehave("stable.json", {Fault{{"status", 500}}});
    start_and_check();
    EXPECT_EQ(model->update_state, UpdateState::check_failed);
    EXPECT_EQ(model->update_text, "The update server could not be reached. You can keep playing offline.");
    EXPECT_EQ(model->message, std::nullopt);

    // Dismissed by hand, to show that a check which finds an offer brings it back.
    model->update_dismissed = true;
    model->check_updates();
    settle();
    EXPECT_EQ(model->update_state, UpdateState::available);
    EXPECT_EQ(model->update_text, "");
    EXPECT_FALSE(model->update_dismissed);
}

TEST_F(Updates, AServiceWithoutAClientIsNoService) {
    // The service itself stays configured; a missing factory alone is enough for no_service.
    // Choosing a channel must still be saved.
    config.http_client_factory = nullptr;
    start_and_check();
    model->set_channel(Channel::experimental);
    model->check_updates();
    EXPECT_EQ(model->update_state, UpdateState::no_service);
    EXPECT_EQ(read_settings(user_data).channel, Channel::experimental);
    EXPECT_THAT(server.take_requests(), IsEmpty());
}

TEST_F(Updates, TheServiceIsNotAskedAtStartWhenThePlayerSaidSo) {
    // Written before the start, so that the setting is in place when the window is shown.
    write_settings(user_data, {.check_on_start = false});
    start_and_check();
    EXPECT_EQ(model->update_state, UpdateState::not_checked);
    EXPECT_THAT(server.take_requests(), IsEmpty());
}

TEST_F(Updates, AnExpiredFeedStillWarnsButInstallsNothing) {
    // Serves the installed version's own package again, now marked as withdrawn.
    server.add_release(kept_package(Component::game, "1.0.0"), {{"revoked", "It eats saves."}});
    offer_game("1.1.0");
    start_and_check({{"expires", "2020-02-01T00:00:00Z"}});
    EXPECT_EQ(model->message,
              warning("Version 1.0.0 was withdrawn: It eats saves. Choose another version when you can."));
    EXPECT_EQ(record_on_disk().find_version(Component::game, "1.0.0")->revoked, "It eats saves.");
    EXPECT_EQ(model->update_state, UpdateState::expired);

    // Neither an update nor a chosen version may begin work from an expired feed, so the work is
    // looked at without settling first.
    model->update_now();
    model->use_version("1.1.0");
    EXPECT_EQ(model->work, Work::none);

    // With the kept package gone, repair would have to download 1.0.0, which the expired feed does
    // not allow.
    platform::remove_quietly(kept_package(Component::game, "1.0.0"));
    repair();
    EXPECT_THAT(model->message.value().text, HasSubstr("Could not repair game 1.0.0"));
}

TEST_F(Updates, WithdrawalsAreNotedOnlyWhenNothingElseChangesTheInstallation) {
    server.add_release(kept_package(Component::game, "1.0.0"), {{"revoked", "It eats saves."}});
    offer_game("1.1.0");
    server.publish_feed();
    start();
    // Polls only until the checking state ends, because the work held at the gate below is still
    // running at that time.
    const auto check = [this] {
        model->check_updates();
        poll_until([this] { return model->update_state != UpdateState::checking; });
        EXPECT_EQ(model->update_state, UpdateState::available);
    };

    // Occupies the model with work that stays at the gate. The check beside it still finds the
    // offer but leaves the withdrawal unmentioned.
    model->begin(Work::check, [this](ProgressSink&) { gate.wait_here(); }, [] {});
    check();
    EXPECT_EQ(model->message, std::nullopt);
    gate.open();
    settle();

    // Now the installation is locked from outside instead. The offer is found again, but the
    // withdrawal cannot be written, so the record keeps its empty reason.
    auto other_window = installation.lock_for_change();
    check();
    EXPECT_EQ(model->message, error("Another Zorvane Racing window is already changing this installation. "
                                    "Wait for it to finish."));
    EXPECT_EQ(record_on_disk().find_version(Component::game, "1.0.0")->revoked, "");

    other_window.release();
    // The lock is free and no other work runs, so this check writes the reason and warns.
    check();
    EXPECT_EQ(model->message,
              warning("Version 1.0.0 was withdrawn: It eats saves. Choose another version when you can."));
    EXPECT_EQ(record_on_disk().find_version(Component::game, "1.0.0")->revoked, "It eats saves.");
}

TEST_F(Updates, TheCheckOfAChannelThatWasLeftIsDropped) {
    offer_game("1.1.0");
    offer_game("2.0.0-beta.1", {{"channel", "experimental"}});
    // The experimental feed is published separately, as start_and_check publishes only the default
    // one.
    server.publish_feed({{"channel", "experimental"}});
    start_and_check();

    model->set_channel(Channel::experimental);
    // Not polled meanwhile: the check succeeds, but has not been collected when the player changes back.
    ASSERT_TRUE(test::eventually([&] { return load_trust(root).experimental.version > 0; }));
    // The trust file already shows a finished experimental check, whose result must not replace
    // the stable offer of 1.1.0.
    model->set_channel(Channel::stable);
    poll_until([&] { return model->update_state == UpdateState::available; });
    EXPECT_EQ(model->plan.game.value().version, "1.1.0");
    EXPECT_EQ(read_settings(user_data).channel, Channel::stable);

    server.misbehave("experimental.json", {Fault{{"hold", true}}});
    // Clears earlier requests, or an old one for experimental.json would end the wait below at
    // once.
    server.take_requests();
    model->set_channel(Channel::experimental);
    wait_for_request("experimental.json");
    // Leaves and re-enters the channel while its first request is held. The dropped check must not
    // keep the second visit from getting its own offer.
    model->set_channel(Channel::stable);
    model->set_channel(Channel::experimental);
    server.let_go();
    settle();
    EXPECT_EQ(model->plan.game.value().version, "2.0.0-beta.1");
}

TEST_F(Updates, RepairFetchesLostPackagesOnceTheServiceAnswers) {
    for (const auto& lost :
         {kept_package(Component::launcher, this_launcher), kept_package(Component::game, "1.0.0")}) {
        // The package is handed to the server before the local copy goes, so the server is the
        // only place left to get it from.
        server.add_release(lost);
        platform::remove_quietly(lost);
    }
    test::corrupt_file(root / "game/1.0.0/assets/track.txt");
    test::corrupt_file(root / "launcher/0.3.0/ZorvaneRacing.exe");
    platform::remove_quietly(root / "ZorvaneRacing.exe");
    // No feed has been published yet, so the first repair finds neither a local package nor an
    // answer from the service.
    start();
    repair();
    EXPECT_EQ(model->message,
              error("Could not repair launcher 0.3.0 from this computer. Connect to the internet and try "
                    "again, or run the setup program and choose this folder.",
                    MessageAction::try_again));
    EXPECT_THAT(logged(), HasSubstr("The update server could not be reached."));

    server.publish_feed();
    model->run_retry();
    settle();
    EXPECT_EQ(model->message, success("Repair finished. Your drivers and saves are untouched."));
    // Fetched packages must not stay behind in the downloads folder.
    EXPECT_THAT(test::names_in(root / "downloads"), IsEmpty());
    model->verify();
    settle();
    EXPECT_EQ(model->message, success("Everything is in order."));
}

TEST_F(Updates, ClosingTheLauncherDuringADownloadLeavesItToBeResumed) {
    const std::string archive = offer(test::game_recipe("1.1.0"));
    server.misbehave(archive, {Fault{{"hold", true}}});
    start_and_check();
    const InstallationRecord before = record_on_disk();
    model->update_now();
    // Waits until some bytes have arrived, since without them there would be nothing to resume.
    poll_until(
        [&] { return model->progress().text == "Downloading game 1.1.0" && model->progress().done > 0; });

    const std::string logged_before = logged();
    // Destroys the model in mid-download. This must count neither as a failure in the log nor as a
    // change to the record.
    model.reset();
    EXPECT_EQ(logged(), logged_before);
    EXPECT_EQ(record_on_disk(), before);

    // Drops the requests of the interrupted download, so that the last one seen afterwards belongs
    // to the new model. Its byte range shows that the download was resumed.
    server.take_requests();
    start_and_check();
    update();
    EXPECT_EQ(record_on_disk().game.active, "1.1.0");
    EXPECT_THAT(server.take_requests().back().range, testing::StartsWith("bytes="));
}

} // namespace
} // namespace zvr::launcher
