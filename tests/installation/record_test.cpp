/*
 * Pins down the JSON text of the installation record and the rules for loading and saving it. The
 * first tests work on text alone: they parse one sample record, change parts of it and compare the
 * values or the fault. The later ones use a temporary folder and an Installation that exists only
 * in memory until save_record is called. They show that installation.json.bak steps in when
 * installation.json cannot be read, and that a failed load or save leaves memory and disk
 * unchanged.
 */
#include "foundation/json.h"
#include "foundation/text.h"
#include "installation/record.h"
#include "tests/installation/helpers.h"

namespace zvr::launcher {
namespace {

using namespace test;
using nlohmann::json;

// This is the exact output of the writer: two-space indentation, keys in alphabetical order and a
// line break at the end. A change to the written form has to be made here too. The installed size
// of 5000000000 does not fit in 32 bits, and the launcher entry shows which fields are left out
// when they do not apply.
constexpr std::string_view record_text = R"({
  "complete": true,
  "game": {
    "active": "1.1.0",
    "previous": "1.0.0",
    "trial": 0
  },
  "id": "abc",
  "launcher": {
    "active": "0.3.0",
    "previous": ""
  },
  "pending_game": "1.2.0",
  "schema": 1,
  "versions": [
    {
      "component": "game",
      "health": "failed",
      "installed_size": 5000000000,
      "lan_arithmetic": "fixed",
      "lan_protocol": 5,
      "lan_rules": 4,
      "min_launcher": "0.2.0",
      "profile_schema": 3,
      "revision": "r1",
      "revoked": "Zurückgezogen",
      "sha256": "aa",
      "size": 7,
      "target": "windows-x86_64",
      "version": "1.1.0"
    },
    {
      "component": "launcher",
      "health": "good",
      "installed_size": 2,
      "min_launcher": "0.0.0",
      "revision": "",
      "sha256": "bb",
      "size": 1,
      "target": "windows-x86_64",
      "version": "0.3.0"
    }
  ]
}
)";

TEST(Record, ReadsAndWritesTheOneForm) {
    const InstallationRecord record = record_from_json(record_text);
    EXPECT_EQ(record.game, (VersionSlots{"1.1.0", "1.0.0", 0}));
    // The launcher text has no "trial" key, which reads as nullopt. That differs from the game's
    // 0, a trial without a counted start.
    EXPECT_EQ(record.launcher, (VersionSlots{"0.3.0", "", std::nullopt}));
    EXPECT_EQ(record.versions.at(0),
              (InstalledVersion{Component::game, "1.1.0", "r1", "windows-x86_64", 7, "aa", 5000000000,
                                "0.2.0", 3, 4, 5, "fixed", Health::failed, "Zurückgezogen"}));
    // Compared byte for byte, so writing must neither add defaults to the launcher entry nor
    // reorder keys.
    EXPECT_EQ(record_to_json(record), record_text);
}

TEST(Record, FillsInWhatAnEntryLeavesOut) {
    json document = json::parse(record_text);
    // Replaces the whole entry, so that just these seven keys remain. The others take defaults
    // such as "0.0.0" for min_launcher and 1 for profile_schema, and the unknown health "splendid"
    // becomes untested.
    document["versions"][0] = {{"component", "game"}, {"version", "1.1.0"}, {"target", "t"},
                               {"size", 7},           {"sha256", "aa"},     {"installed_size", 9},
                               {"health", "splendid"}};
    EXPECT_EQ(record_from_json(document.dump()).versions.at(0),
              (InstalledVersion{Component::game, "1.1.0", "", "t", 7, "aa", 9, "0.0.0", 1, 0, 0, "",
                                Health::untested, ""}));
}

TEST(Record, RefusesWhatCouldNotSafelyBecomeAPath) {
    // Each case puts one value at a JSON pointer and names the exact fault. Values like "..",
    // "../1.0.0" and "a/b" would lead to another folder if they became part of a path. The
    // "/launcher" case replaces the whole object in order to lose its "previous" field.
    const struct {
        const char* pointer;
        json value;
        const char* fault;
    } cases[] = {
        {"/schema", 2, "the record was written by a newer launcher"},
        {"/game/active", "..", "the record names an invalid version"},
        {"/launcher/previous", "1.0", "the record names an invalid version"},
        {"/launcher", json{{"active", ""}}, "missing field \"previous\""},
        {"/pending_game", "next", "invalid pending version"},
        {"/versions/0/component", "editor", "invalid version entry"},
        {"/versions/0/version", "../1.0.0", "invalid version entry"},
        {"/versions/1/target", "a/b", "invalid version entry"},
    };
    for (const auto& broken : cases) {
        json document = json::parse(record_text);
        // The document is parsed anew for each case, so that one broken value cannot hide behind
        // another.
        document[json::json_pointer(broken.pointer)] = broken.value;
        EXPECT_STREQ(thrown_by<std::runtime_error>([&] { record_from_json(document.dump()); }).what(),
                     broken.fault);
    }
}

TEST(Record, ATrialHasFailedFromItsSecondUnconfirmedStart) {
    EXPECT_FALSE(trial_failed({"1.0.0", "", std::nullopt}));
    // The number counts unconfirmed starts: one may still turn out well, while two mean the trial
    // has failed. Without a number there is no trial that could fail.
    EXPECT_FALSE(trial_failed({"1.0.0", "", 1}));
    EXPECT_TRUE(trial_failed({"1.0.0", "", 2}));
}

class StoredRecord : public testing::Test {
protected:
    // Loads into the existing installation, expects the needs_repair refusal and gives the detail
    // behind it, which the tests compare.
    std::string load_fault() {
        return refusal(ErrorKind::needs_repair, "The installation record is damaged. Repair can rebuild it.",
                       [&] { installation.load_record(); });
    }

    TempFolder root;
    Installation installation = Installation::create({root.path()});
};

TEST_F(StoredRecord, BeginsWithANewIdAndNothingOnDisk) {
    EXPECT_TRUE(is_lowercase_hex(installation.record.id, 32));
    EXPECT_NE(installation.record.id, Installation::create({root.path()}).record.id);
    EXPECT_FALSE(has_record(root.path()));
    EXPECT_EQ(load_fault(), "no record");
}

TEST_F(StoredRecord, FallsBackToItsCopyAndWritesNothingMeanwhile) {
    installation.save_record();
    // "{" is not complete JSON, so opening has to use the copy. Reading must not mend the damaged
    // file, which is why its text is compared afterwards.
    write_text(root / "installation.json", "{");
    EXPECT_EQ(Installation::open({root.path()}).record, installation.record);
    EXPECT_EQ(read_text(root / "installation.json"), "{");

    // The copy alone still counts as a record.
    platform::remove_quietly(root / "installation.json");
    EXPECT_TRUE(has_record(root.path()));

    const InstallationRecord before = installation.record;
    // With the main file gone, the fault must name the copy and its own problem.
    write_text(root / "installation.json.bak", R"({"schema": 2})");
    EXPECT_EQ(load_fault(), platform::to_utf8(root / "installation.json.bak") +
                                ": the record was written by a newer launcher");
    // A failed load must not leave a half-read record in memory.
    EXPECT_EQ(installation.record, before);
}

TEST_F(StoredRecord, IsNotWrittenWhenItWouldNotReadBack) {
    installation.save_record();
    const auto before = contents_of(root.path());
    // "newest" is no version number, so the reader would refuse it. Saving has to notice that
    // before it replaces either file.
    installation.record.game.active = "newest";
    EXPECT_THROW(installation.save_record(), std::runtime_error);
    EXPECT_EQ(contents_of(root.path()), before);
}

} // namespace
} // namespace zvr::launcher
