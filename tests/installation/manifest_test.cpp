/*
 * Checks which file names a package may use and how its manifest is read, written and refused. One
 * valid game manifest serves as the model: it must come back byte for byte, and `with` changes a
 * single value in it for each refusal. Since the rest stays valid, the reported fault belongs to
 * that value. The sizes in the model add up to exactly the limit, so one byte more is enough to
 * break it.
 */
#include "foundation/json.h"
#include "installation/manifest.h"
#include "tests/installation/helpers.h"

namespace zvr::launcher {
namespace {

using namespace test;
using nlohmann::json;

// The text has the form the writer must produce: keys in alphabetical order, two spaces of indent
// and a line break at the end. The files keep their given order.
constexpr std::string_view game_manifest = R"({
  "component": "game",
  "files": [
    {
      "executable": true,
      "path": "zorvane-racing.exe",
      "sha256": "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
      "size": 2147483640
    },
    {
      "path": "assets/a.txt",
      "sha256": "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210",
      "size": 8
    }
  ],
  "format": 1,
  "lan": {
    "protocol": 5,
    "rules": 4
  },
  "min_launcher": "0.2.0",
  "profile_schema": 3,
  "revision": "é1",
  "target": "windows-x86_64",
  "version": "1.4.0-beta.1"
}
)";

std::string with(const char* pointer, const json& value) {
    json document = json::parse(game_manifest);
    // A missing place is created. For "/files/4096" the array is filled up with nulls to 4097
    // entries.
    document[json::json_pointer(pointer)] = value;
    return document.dump();
}

TEST(SafeFileName, AcceptsNamesThatOnlyLookLikeTrouble) {
    // These come close to device names: "com10" has a digit too many, and "console" and "conx.txt"
    // only begin with "con".
    for (const char* name : {"a/b", ".config/x", "console", "com10", "lpt", "conx.txt", "a b~"})
        EXPECT_TRUE(is_safe_file_name(name)) << name;
    EXPECT_TRUE(is_safe_file_name(std::string(240, 'a')));
}

TEST(SafeFileName, RefusesNamesThatLeaveTheFolderOrNameADevice) {
    // A device name counts in any letter case, in any part of the path and with any extension.
    // Parts may not end in a dot or a space, and characters outside ASCII are refused.
    for (const char* name :
         {"",      "/a",  "a/",  "a//b", "a/./b",   "a/../b",     "...",   "a.",   "a /b",
          "a\\b",  "c:x", "a*",  "a?",   "a\"",     "a<",         "a>",    "a|",   "a\tb",
          "a\x7F", "é",   "con", "PRN",  "CON.txt", "aux.tar.gz", "x/nul", "Lpt0", "com9/x"})
        EXPECT_FALSE(is_safe_file_name(name)) << name;
    EXPECT_FALSE(is_safe_file_name(std::string(241, 'a')));
}

TEST(Manifest, ReadsAndWritesTheOneForm) {
    const VersionManifest manifest = parse_manifest(game_manifest);
    EXPECT_EQ(manifest.lan_rules, 4U);
    EXPECT_EQ(manifest.lan_protocol, 5U);
    EXPECT_EQ(manifest.profile_schema, 3);
    // 2147483640 + 8 = 2147483648, which is 2 GiB.
    EXPECT_EQ(manifest.installed_size(), 2 * GiB);
    EXPECT_EQ(manifest_to_json(manifest), game_manifest);
}

TEST(Manifest, ALaunchersHasNoSavesFormatOrNetworkNumbers) {
    VersionManifest manifest = parse_manifest(game_manifest);
    manifest.component = Component::launcher;
    // The required program depends on the component; with the game's file name the manifest would
    // be refused on reading.
    manifest.files[0].path = "zorvane-racing-launcher.exe";
    const VersionManifest read_back = parse_manifest(manifest_to_json(manifest));
    // The model's 4, 5 and 3 are not written for a launcher, so reading falls back to 0 and 1.
    EXPECT_EQ(read_back.lan_rules, 0U);
    EXPECT_EQ(read_back.profile_schema, 1);
}

TEST(Manifest, TheLargestSavesFormatSurvivesWriting) {
    // 4294967295 is 2^32 - 1, which would not fit a signed 32-bit number.
    const VersionManifest manifest = parse_manifest(with("/profile_schema", 4294967295U));
    EXPECT_EQ(parse_manifest(manifest_to_json(manifest)), manifest);
}

TEST(Manifest, NamesTheRuleThatWasBroken) {
    // File names are compared without regard to case, so "Zorvane-Racing.exe" repeats the program
    // and "Manifest.json" takes the manifest's name. "Windows" is a valid target but not the
    // lowercase one that adds ".exe" to the program's name. A size of 9 gives 2 GiB + 1.
    // UINT64_MAX would wrap the sum to 2147483639, below the limit, so the size must be refused
    // before a plain addition could hide it.
    const struct {
        const char* pointer;
        json value;
        std::string fault;
    } cases[] = {
        {"/format", 2, "unsupported package format"},
        {"/component", "Game", "unknown component"},
        {"/version", "1.0", "the version is not a release number"},
        {"/min_launcher", "", "the version is not a release number"},
        {"/target", "windows/x", "invalid target"},
        {"/target", "windows\\..\\..\\x", "invalid target"},
        {"/target", "Windows", "the package does not contain zorvane-racing"},
        {"/lan", json::object(), "missing field \"rules\""},
        {"/files", json::array(), "invalid file list"},
        {"/files", json{{"a", 1}}, "invalid file list"},
        {"/files/4096", 1, "invalid file list"},
        {"/files/1/path", "../a", "invalid entry for ../a"},
        {"/files/1/path", "Zorvane-Racing.exe", "invalid entry for Zorvane-Racing.exe"},
        {"/files/1/path", "Manifest.json", "invalid entry for Manifest.json"},
        {"/files/1/sha256", std::string(64, 'A'), "invalid entry for assets/a.txt"},
        {"/files/1/size", 9, "invalid entry for assets/a.txt"},
        {"/files/1/size", UINT64_MAX, "invalid entry for assets/a.txt"},
        {"/files/0/executable", false, "the package does not contain zorvane-racing.exe"},
    };
    for (const auto& broken : cases)
        EXPECT_EQ(package_fault([&] { parse_manifest(with(broken.pointer, broken.value)); }),
                  "manifest.json: " + broken.fault)
            << broken.pointer;
    // The rest of this detail is the JSON parser's own wording, so only its start is compared.
    EXPECT_THAT(package_fault([] { parse_manifest("{"); }), testing::StartsWith("manifest.json: "));
}

} // namespace
} // namespace zvr::launcher
