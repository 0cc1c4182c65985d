/*
 * Tests the setup: choosing a source and a destination, installing from packages, cancelling, and
 * continuing or repairing an unfinished installation. The fixture starts without an installation
 * folder, and carry_packages adds the packages to config, which has to happen before start()
 * copies it. Choices are looked at in the background and a requested install follows that look, so
 * tests call settle() before they judge the result. Several tests then start again as the
 * installed launcher, which carries no packages.
 */
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "tests/model/model_fixture.h"
#include "tests/support/discs.h"
#include "tests/support/host.h"

namespace zvr::launcher {
namespace {

using test::Program;
using testing::ElementsAre;
using testing::HasSubstr;

class Installing : public ModelTest {
protected:
    Installing() {
        config.installation_folder.clear();
        test::write_small_disc(disc);
    }

    void carry_packages(Program program = Program::placeholder) {
        // The launcher's package comes first and the game's last. cancel_half_way and the test
        // that damages the last package rely on this order.
        for (const auto& recipe :
             {test::launcher_recipe(this_launcher, program), test::game_recipe("1.0.0", program)}) {
            const auto file = test::write_package(temp / "packages", recipe);
            config.setup_packages.push_back({file, 0, platform::size_of_file(file).value()});
        }
    }

    void start_and_choose(const std::filesystem::path& source) {
        start();
        model->set_source(source);
        model->set_destination(root);
        // Each choice may start a look in the background, and its findings are needed from here
        // on.
        settle();
    }

    /// Between the launcher's package and the game's.
    void cancel_half_way(const std::filesystem::path& source) {
        // The former probe is captured by value, because config.probe is being replaced and a call
        // through it would come back here. This has to happen before start_and_choose copies
        // config.
        config.probe = [this, probe = config.probe](const std::filesystem::path& program) {
            gate.wait_here();
            return probe(program);
        };
        start_and_choose(source);
        model->request_install();
        // The request is followed by another look, so the install does not begin at once.
        poll_until([this] { return model->work == Work::install; });
        ASSERT_TRUE(gate.reached());
        // Cancelled while the worker stands at the gate, so it meets the cancellation as soon as
        // it goes on. The gate stays open afterwards and lets the probes of a later attempt pass.
        model->cancel();
        gate.open();
        settle();
    }

    /// The launcher that the entry program would start next.
    void start_installed_launcher() {
        // An installed launcher has no setup packages and knows its own folder.
        config.setup_packages.clear();
        config.installation_folder = root;
        start();
    }

    const std::filesystem::path disc = temp / "disc";
};

TEST_F(Installing, FromAnImageIsCancelledHalfWayAndContinuedWithoutIt) {
    const auto image = temp / "image/Brimholt.iso";
    platform::create_folders(image.parent_path());
    test::make_disc_image(disc, image);
    carry_packages(Program::stand_in);
    // These packages hold a program that can really be run, so it is asked itself instead of its
    // manifest.
    config.probe = probe_build_info;

    cancel_half_way(image);
    EXPECT_EQ(model->message, info("Cancelled. Everything is as it was before.", MessageAction::try_again));
    EXPECT_EQ(model->state, InstallationState::partial);
    EXPECT_FALSE(model->setup.setup_finished);

    // The originals were copied before the cancellation. Deleting the image proves that the second
    // attempt uses that copy.
    ASSERT_TRUE(platform::remove_quietly(image));
    model->run_retry();
    settle();
    EXPECT_EQ(model->message, std::nullopt);
    EXPECT_TRUE(model->setup.setup_finished);
    EXPECT_THAT(read_settings(user_data).installations, ElementsAre(platform::to_utf8(root)));

    start_installed_launcher();
    // Shows that the continued installation holds a game that runs.
    play_until_on_screen();
    quit_game();
}

// The choices change while a look is still under way. The request has to wait for the look at the
// last pair, root and disc, and must leave no trace in the folder chosen first.
TEST_F(Installing, AnInstallAskedForDuringALookFollowsTheLastChoice) {
    carry_packages();
    start();
    model->set_destination(temp / "first thought");
    model->set_source(temp / "no disc");
    model->set_destination(root);
    model->set_source(disc);
    model->request_install();
    // The request is only remembered so far; the install begins once the look is done.
    EXPECT_EQ(model->work, Work::none);

    settle();
    EXPECT_EQ(model->state, InstallationState::ready);
    EXPECT_EQ(model->installation_folder, root);
    EXPECT_FALSE(platform::path_exists(temp / "first thought"));
}

// A repeated choice starts no new look, but an install request does, as the disc may have gone
// since. The problem then appears beside the source and not as a message, and nothing is created
// at the destination.
TEST_F(Installing, LooksAgainBeforeInstallingButNotForARepeatedChoice) {
    carry_packages();
    start_and_choose(disc);
    EXPECT_TRUE(model->setup.allows_install());
    EXPECT_GT(model->setup.space_needed, 128 * MiB);
    model->set_source(disc);
    model->set_destination(root);
    EXPECT_FALSE(model->look_running());

    platform::remove_tree(disc);
    model->request_install();
    settle();
    EXPECT_NE(model->setup.source_problem, "");
    EXPECT_EQ(model->setup.source, disc);
    EXPECT_EQ(model->message, std::nullopt);
    EXPECT_FALSE(platform::path_exists(root));

    test::write_small_disc(disc);
    // The same folder as before, but it is looked at again because the last look found a problem.
    model->set_source(disc);
    settle();
    EXPECT_EQ(model->setup.source_problem, "");
    EXPECT_FALSE(model->setup.setup_finished) << "the refused request must not linger";
}

// The folder is acceptable while no source is known. Once the disc around it becomes the source,
// it would lie inside what is being copied, so the earlier approval has to be withdrawn.
TEST_F(Installing, ANewSourceHasTheDestinationJudgedAgain) {
    carry_packages();
    start();
    model->set_destination(disc / "inside");
    settle();
    ASSERT_TRUE(model->setup.destination);

    model->set_source(disc);
    settle();
    EXPECT_FALSE(model->setup.destination);
    EXPECT_NE(model->setup.destination_problem, "");
}

// Calls check_destination directly, with data of twice the free space, so the first look has to
// refuse the destination. When a stored copy of the expected size is there, the room for it is no
// longer asked for.
TEST_F(Installing, AStoredCopyNeedsNoRoomOfItsOwn) {
    const auto stored_data = install().paths.originals() / "quorbin.dat";
    DataRules huge = test::small_rules();
    huge.data.size = platform::free_space(root) * 2;
    SetupLook look{.space_needed = huge.data.size + huge.program.size};
    check_destination(huge, look, root);
    EXPECT_FALSE(look.destination);

    // A sparse file: it takes no room.
    test::run_on_host({"truncate", "--size", std::to_string(huge.data.size), test::host_path(stored_data)});
    check_destination(huge, look, root);
    EXPECT_TRUE(look.originals_in_place);
    EXPECT_EQ(look.destination_problem, "");
}

// The look takes the damaged copy for good, as the file is there with its size unchanged. The
// install reads its contents, finds the damage and asks for the disc, after which the setup no
// longer allows an install until a source is chosen.
TEST_F(Installing, ProposesTheRememberedFolderAndAsksForTheDiscOnlyWhenItsCopyIsDamaged) {
    const Installation installation = install();
    test::corrupt_file(installation.paths.originals() / "quorbin.dat");
    write_settings(user_data, {.installations = {platform::to_utf8(root)}});
    carry_packages();
    start();
    settle();
    EXPECT_EQ(model->state, InstallationState::none);
    EXPECT_EQ(model->setup.destination.value().folder, root);
    EXPECT_TRUE(model->setup.originals_in_place);

    model->request_install();
    settle();
    EXPECT_EQ(model->message.value().action, MessageAction::choose_originals);
    EXPECT_FALSE(model->setup.allows_install());

    model->set_source(disc);
    // Requested without waiting for the look at the disc, so it also has to follow that look.
    model->request_install();
    settle();
    EXPECT_TRUE(model->setup.setup_finished);
}

TEST_F(Installing, ADamagedPackageIsReportedAtOnce) {
    carry_packages();
    // The last package is the game's, and it is no longer an archive.
    test::write_text(config.setup_packages.back().file, "no archive");
    start_and_choose(disc);
    EXPECT_EQ(model->message, error("The package is damaged and was not used."));
    // A package that cannot be read adds nothing to the space, which leaves the sizes of the data
    // and the program.
    EXPECT_EQ(model->setup.space_needed, config.rules.data.size + config.rules.program.size);
}

// The cancellation came before the game's package was stored, and the installed launcher carries
// none. A repair cannot supply it, so the installation stays partial and the message points to the
// setup program.
TEST_F(Installing, RepairOfOneThatLacksAPackageSendsThePlayerBackToIt) {
    carry_packages();
    cancel_half_way(disc);
    start_installed_launcher();
    model->repair();
    settle();
    EXPECT_THAT(model->message.value().text,
                HasSubstr("Start the setup program again and choose this folder."));
    EXPECT_EQ(model->state, InstallationState::partial);
}

TEST_F(Installing, RepairFinishesOneThatStoppedAfterItsLastPackage) {
    carry_packages();
    // Stops the install by an exception after the packages are in place but before the
    // installation is marked complete.
    config.rules.open_check = [](const auto&, const auto&) { throw std::runtime_error("the power went"); };
    start_and_choose(disc);
    model->request_install();
    settle();
    start_installed_launcher();
    ASSERT_EQ(model->state, InstallationState::partial);

    // Everything needed is stored by now, so this repair can finish without the setup packages.
    model->repair();
    settle();
    EXPECT_EQ(model->message, success("Repair finished. Your drivers and saves are untouched."));
    EXPECT_TRUE(platform::is_file(root / "ZorvaneRacing.exe"));
    // A fresh start reads the record from disk, which shows that the completion was saved.
    start();
    EXPECT_EQ(model->state, InstallationState::ready);
}

} // namespace
} // namespace zvr::launcher
