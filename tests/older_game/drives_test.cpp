#include "foundation/platform/system.h"
#include "older_game/sources.h"

#include <gmock/gmock.h>

// Runs through the script with_drives, which says what each drive is and holds.
namespace zvr::launcher {
namespace {

TEST(FindDiscs, ListsTheDiscAndRemovableDrivesThatHoldTheGame) {
    ASSERT_THAT(platform::removable_drives(), testing::IsSupersetOf({L"K:\\", L"M:\\", L"O:\\", L"P:\\"}));
    EXPECT_THAT(find_discs(canonical_rules()), testing::ElementsAre(L"M:\\", L"P:\\"));
}

} // namespace
} // namespace zvr::launcher
