/*
 * Checks how the releases of a feed, the installation record and the running launcher's version
 * and target become a plan, without server or files. Most cases are rows of releases with the
 * expected plan written as one line. The fixture's record already holds failed versions, and the
 * tests add to it before they plan. The last test covers withdrawal notes, which are written into
 * that record.
 */
#include "tests/updates/refusals.h"
#include "updates/plan.h"

#include <gtest/gtest.h>

namespace zvr::launcher {
namespace {

using namespace test;

// The target matches the fixture's service, and the digest is the same everywhere, so a release
// counts as the installed archive of its version until a test changes the one or the other.
Release release_of(Component component, const char* version, const char* min_launcher) {
    Release release;
    release.component = component;
    release.version = version;
    release.target = "here";
    release.sha256 = "digest";
    release.min_launcher = min_launcher;
    return release;
}

// The default is exactly the running launcher's version, so a game can run here unless a test asks
// for more.
Release game(const char* version, const char* min_launcher = "0.3.0") {
    return release_of(Component::game, version, min_launcher);
}

Release launcher(const char* version) {
    return release_of(Component::launcher, version, "0.0.0");
}

// Any text in revoked withdraws the release.
Release withdrawn(Release release) {
    release.revoked = "It crashes.";
    return release;
}

Release elsewhere(Release release) {
    release.target = "elsewhere";
    return release;
}

UpdateCheck offering(std::vector<Release> releases) {
    return {.releases = std::move(releases)};
}

/// "launcher|game|note"
std::string summary(const UpdatePlan& plan) {
    return plan.launcher.value_or(Release{}).version + "|" + plan.game.value_or(Release{}).version + "|" +
           plan.note;
}

/// Launcher 0.3.0 runs game 1.0.0; launcher 0.9.0 and game 1.9.0 have failed here.
class Plans : public testing::Test {
protected:
    Plans() {
        service.target = "here";
        service.launcher_version = "0.3.0";
        // The record names no active launcher here. The running one is known only from
        // service.launcher_version.
        record.game.active = "1.0.0";
        install(game("1.0.0"), Health::good);
        install(game("1.9.0"), Health::failed);
        install(launcher("0.9.0"), Health::failed);
    }

    void install(const Release& release, Health health) {
        InstalledVersion& entry = record.versions.emplace_back();
        entry.component = release.component;
        entry.version = release.version;
        entry.target = release.target;
        entry.sha256 = release.sha256;
        entry.health = health;
    }

    UpdateService service;
    InstallationRecord record;
};

TEST_F(Plans, AnUpdateIsTheNewestThatCanRunHere) {
    // Versions compare by number, so 1.10.0 beats 1.2.0, and it also beats its own release
    // candidate. In the third row 2.0.0 is withdrawn, 1.9.1 is for another target and 1.9.0 has
    // failed here, which leaves 1.1.0. In the sixth, no launcher is offered for 1.2.0 or 1.3.0, so
    // 1.1.0 is planned and the note names the newest that has to wait.
    for (const auto& [releases, expected] : std::vector<std::pair<std::vector<Release>, std::string>>{
             {{game("1.2.0"), game("1.10.0"), game("1.10.0-rc.1")}, "|1.10.0|"},
             {{game("1.0.0"), game("0.9.0", "0.5.0"), launcher("0.3.0"), launcher("0.2.0")}, "||"},
             {{withdrawn(game("2.0.0")), elsewhere(game("1.9.1")), game("1.9.0"), game("1.1.0")}, "|1.1.0|"},
             {{withdrawn(launcher("0.6.0")), elsewhere(launcher("0.5.0")), launcher("0.4.0")}, "0.4.0||"},
             {{game("1.1.0"), game("1.2.0", "0.5.0"), launcher("0.5.0")}, "0.5.0|1.2.0|"},
             {{game("1.1.0"), game("1.2.0", "0.4.0"), game("1.3.0", "0.5.0")},
              "|1.1.0|Version 1.3.0 needs launcher 0.5.0, which is not available yet."},
             {{launcher("0.9.0"), launcher("0.5.0"), game("1.1.0")}, "|1.1.0|"},
             {{launcher("0.9.0"), game("1.1.0"), game("1.2.0", "0.9.0")}, "||"},
         })
        EXPECT_EQ(summary(plan_update(offering(releases), record, service)), expected);
}

TEST_F(Plans, AnOlderLauncherIsNotOfferedTheActiveOne) {
    install(launcher("0.5.0"), Health::good);
    // The process still runs 0.3.0 while 0.5.0 is already active in the record. That one satisfies
    // a game which needs 0.5.0, without being offered again.
    record.launcher.active = "0.5.0";
    Release rebuilt = launcher("0.5.0");
    // The same version with another digest is another archive, so it is offered.
    rebuilt.sha256 = "another digest";
    for (const auto& [releases, expected] : std::vector<std::pair<std::vector<Release>, std::string>>{
             {{launcher("0.5.0")}, "||"},
             {{launcher("0.5.0"), game("1.2.0", "0.5.0")}, "|1.2.0|"},
             {{rebuilt}, "0.5.0||"},
         })
        EXPECT_EQ(summary(plan_update(offering(releases), record, service)), expected);
}

TEST_F(Plans, AChosenVersionBringsALauncherOnlyWhenItNeedsOne) {
    const UpdateCheck check =
        offering({launcher("0.5.0"), game("0.9.0"), game("1.9.0"), game("1.2.0", "0.4.0"),
                  game("1.3.0", "0.6.0"), withdrawn(game("1.4.0"))});
    const auto plan_for = [&](const char* version) {
        return summary(plan_version(check, record, service, version));
    };
    // A version chosen by hand may be older than the active one, or one that has failed here, as
    // 1.9.0 below. An automatic update takes neither.
    EXPECT_EQ(plan_for("0.9.0"), "|0.9.0|");
    EXPECT_EQ(plan_for("1.9.0"), "|1.9.0|");
    // The running 0.3.0 is below the needed 0.4.0, so the offered 0.5.0 comes along. For 1.3.0,
    // which needs 0.6.0, even that is too old.
    EXPECT_EQ(plan_for("1.2.0"), "0.5.0|1.2.0|");
    EXPECT_EQ(failure_of([&] { plan_for("1.3.0"); }),
              (Failure{ErrorKind::general,
                       "Version 1.3.0 needs a newer launcher, which is not available yet.", ""}));
    EXPECT_EQ(failure_of([&] { plan_for("1.4.0"); }),
              (Failure{ErrorKind::general, "That version is not available.", "1.4.0"}));
}

TEST_F(Plans, WithdrawalNotesFollowTheFeedForTheSameArchiveOnly) {
    // Refers into the record, so it shows what the later calls write. Adding a version after this
    // line could move the entries and leave it dangling.
    const std::string& note = record.find_version(Component::game, "1.0.0")->revoked;
    const Release bad = withdrawn(game("1.0.0"));
    Release rebuilt = bad;
    rebuilt.sha256 = "another digest";
    // Each of the three misses the installed game by one trait: digest, target or component.
    EXPECT_FALSE(
        mark_withdrawn_versions(record, offering({rebuilt, elsewhere(bad), withdrawn(launcher("1.0.0"))})));

    EXPECT_TRUE(mark_withdrawn_versions(record, offering({bad})));
    // The result tells whether the record changed, so a repeated note gives false. A feed that no
    // longer lists the version leaves the note alone.
    EXPECT_FALSE(mark_withdrawn_versions(record, offering({bad})));
    EXPECT_FALSE(mark_withdrawn_versions(record, offering({})));
    EXPECT_EQ(note, "It crashes.");

    // Only the same archive, listed without a withdrawal, clears the note.
    EXPECT_TRUE(mark_withdrawn_versions(record, offering({game("1.0.0")})));
    EXPECT_EQ(note, "");
}

} // namespace
} // namespace zvr::launcher
