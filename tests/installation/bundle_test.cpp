/*
 * Checks how packages are put behind a setup program and found again. Bundles come from
 * write_bundle with real packages, or are joined by hand from strings: program, packages, index,
 * eight-byte index length, signature. Damaged forms must share one message for the player and
 * differ in the detail that names the fault. The fixture writes each content to the same
 * setup.exe, so a later read replaces an earlier bundle.
 */
#include "foundation/platform/system.h"
#include "foundation/sha256.h"
#include "installation/bundle.h"
#include "tests/installation/helpers.h"

namespace zvr::launcher {
namespace {

using namespace test;
using testing::HasSubstr;
using testing::IsEmpty;

/// Put together here too, because one test searches this very program for it.
std::string signature() {
    // Being volatile, this byte is fetched at run time, so the compiler cannot join it to the rest
    // and leave the whole signature in this program.
    const volatile char first = '\x8D';
    return first + std::string("ZVR-SETUP-1\r\n\x1A\n");
}

std::string length_field(std::uint64_t length) {
    return {reinterpret_cast<const char*>(&length), sizeof length};
}

std::string bundled(const std::string& before, const std::string& index) {
    return before + index + length_field(index.size()) + signature();
}

std::string index_of(std::uint64_t size, std::string_view content) {
    return R"({"packages":[{"sha256":")" + sha256_hex(bytes_of(content)) + R"(","size":)" +
           std::to_string(size) + "}]}";
}

class Bundle : public testing::Test {
protected:
    std::vector<PackageLocation> read(const std::string& content) {
        write_text(temp / "setup.exe", content);
        return read_bundle_index(temp / "setup.exe");
    }

    TempFolder temp;
};

TEST_F(Bundle, HoldsItsPackagesBehindTheProgramAndListsTheLastFirst) {
    const auto game = write_package(temp.path(), quick_game("1.0.0"));
    const auto launcher = write_package(temp.path(), quick_launcher("0.3.0"));
    write_text(temp / "entry.exe", "program");
    write_bundle(temp / "entry.exe", {game, launcher}, temp / "setup.exe");

    // Bytes behind the signature must not hide the bundle.
    const auto packages = read(read_text(temp / "setup.exe") + "a certificate");
    ASSERT_EQ(packages.size(), 2U);
    EXPECT_EQ(read_package_manifest(packages[0]), read_package_manifest({launcher}));
    EXPECT_EQ(read_package_manifest(packages[1]), read_package_manifest({game}));
    // The game was added first, so it starts right behind the 7 bytes of "program".
    EXPECT_EQ(packages[1].offset, 7U);

    // The source already carries two packages. Only the new one may be listed, not three.
    write_bundle(temp / "setup.exe", {game}, temp / "again.exe");
    EXPECT_EQ(read_bundle_index(temp / "again.exe").size(), 1U);
}

TEST_F(Bundle, AProgramThatCanReadOneIsNotTakenForHavingOne) {
    EXPECT_THAT(read_bundle_index(platform::program_path()), IsEmpty());
    // Not even where the reader does not look today: a smaller program has all of itself in reach.
    EXPECT_EQ(read_text(platform::program_path()).find(signature()), std::string::npos);
    EXPECT_THAT(read(""), IsEmpty());
}

TEST_F(Bundle, AcceptsTheLargestIndexAndAPackageAtTheVeryStart) {
    std::string index = index_of(4, "pack");
    // 65536 bytes is the limit, since 65537 are refused below. Spaces after a JSON value leave its
    // meaning alone.
    index.resize(65536, ' ');
    const auto packages = read(bundled("pack", index));
    ASSERT_EQ(packages.size(), 1U);
    EXPECT_EQ(packages[0].offset, 0U);
}

TEST_F(Bundle, NamesWhatIsWrongWithADamagedOne) {
    // The first case has seven bytes where the length field needs eight. The fourth claims an
    // index of three bytes with only two before the field. A package of 5 bytes would begin before
    // the file, which has 4 there, and "peck" has the right size but another hash.
    const std::pair<std::string, const char*> cases[] = {
        {"1234567" + signature(), "no index size"},
        {bundled("pack", ""), "invalid index size"},
        {bundled("pack", std::string(65537, ' ')), "invalid index size"},
        {"{}" + length_field(3) + signature(), "invalid index size"},
        {bundled("pack", "{"), "parse error"},
        {bundled("pack", "{}"), "missing field \"packages\""},
        {bundled("pack", R"({"packages":[]})"), "no packages"},
        {bundled("pack", R"({"packages":null})"), "no packages"},
        {bundled("pack", index_of(0, "")), "invalid package size"},
        {bundled("pack", index_of(5, "pack")), "invalid package size"},
        {bundled("peck", index_of(4, "pack")), "a package does not match its hash"},
    };
    for (const auto& damaged : cases)
        EXPECT_THAT(refusal(ErrorKind::damaged,
                            "This setup program is incomplete or damaged. Download it again.",
                            [&] { read(damaged.first); }),
                    HasSubstr(damaged.second));
}

} // namespace
} // namespace zvr::launcher
