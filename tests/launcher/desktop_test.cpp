/*
 * Checks the launcher's small desktop helpers one call at a time: folder addresses, file dialogs,
 * the place of the picture, window sizes and the icon.
 */
#include "foundation/platform/paths.h"
#include "launcher/icon.h"
#include "launcher/ui/desktop.h"
#include "launcher/ui/pages/picture.h"
#include "launcher/window.h"

#include <gmock/gmock.h>

namespace zvr::launcher::ui {
namespace {

TEST(FileAddress, EncodesAllButThePlainestCharacters) {
    // Escapes are made per UTF-8 byte, so one ü becomes %C3%BC. A drive path gains a slash in
    // front, which "/home/me" already has.
    const std::pair<const char*, const char*> cases[] = {
        {R"(C:\Games\My Folder\saves)", "file:///C:/Games/My%20Folder/saves"},
        {R"(C:\ü#%?&'\a-b_c.d~)", "file:///C:/%C3%BC%23%25%3F%26%27/a-b_c.d~"},
        {"/home/me", "file:///home/me"},
    };
    for (const auto& [folder, address] : cases)
        EXPECT_EQ(file_address(platform::from_utf8(folder)), address);
}

TEST(Chooser, OpensInTheFolderOfAnImage) {
    EXPECT_EQ(chooser_location(R"(D:\images\disc.ISO)", Choose::iso_image), R"(D:\images\)");
    EXPECT_EQ(chooser_location(R"(D:\images\disc.iso)", Choose::folder), R"(D:\images)");
    // This names no image, so it passes unchanged.
    EXPECT_EQ(chooser_location(R"(D:\)", Choose::iso_image), R"(D:\)");
    EXPECT_EQ(chooser_location("", Choose::iso_image), "");
}

TEST(Chooser, ACancelledDialogLeavesAnEarlierAnswerAsItWas) {
    // A null ends the list, so a list that starts with one is a cancelled dialog.
    const char* const chosen[] = {"D:\\disc", nullptr};
    const char* const cancelled[] = {nullptr};
    Choice choice;
    choice.put(ChoiceKind::source, chosen);
    choice.put(ChoiceKind::destination, cancelled);
    const ChooserAnswer answer = choice.take();
    EXPECT_EQ(answer.kind, ChoiceKind::source);
    EXPECT_EQ(answer.path, "D:\\disc");
    EXPECT_FALSE(answer.unavailable);
    // The first take emptied the choice.
    EXPECT_FALSE(choice.take().path);
}

TEST(PicturePlace, IsTheLargestCentredFourByThree) {
    using enum app::Scaling;
    EXPECT_EQ(place_picture({1920, 1080}, fit), (PicturePlace{240, 0, 1440, 1080}));
    // Whole steps of 640 x 480: three fit across but only two fit down, giving 1280 x 960 with 320
    // and 60 left at the sides and top.
    EXPECT_EQ(place_picture({1920, 1080}, integer), (PicturePlace{320, 60, 1280, 960}));
    EXPECT_EQ(place_picture({1280, 1024}, fit), (PicturePlace{0, 32, 1280, 960}));
    // Not even one whole step fits, so the picture is fitted instead: 401 x 4 / 3 rounds to 535.
    EXPECT_EQ(place_picture({600, 401}, integer), (PicturePlace{32, 0, 535, 401}));
    EXPECT_EQ(place_picture({0, 600}, fit), PicturePlace());
    // A height without a width does not count: the result is neither 600 high nor 600 times 1.5.
    EXPECT_EQ(game_window_size({.height = 600}, {}, 1.5f), (app::WindowSize{960, 720}));
}

TEST(StartSizes, GrowWithTheDisplaysScaleAsFarAsItsAreaAllows) {
    using app::WindowSize;
    // 720 x 1.5 would be 1080, but the height stops at nine tenths of 1040, which is 936.
    EXPECT_EQ(start_sizes(1.5f, {1920, 1040}).initial, (WindowSize{1620, 936}));
    EXPECT_EQ(start_sizes(1.5f, {1920, 1040}).minimum, (WindowSize{840, 630}));
    // A scale below 1 counts as 1.
    EXPECT_EQ(start_sizes(0.8f, {1920, 1040}).initial, (WindowSize{1080, 720}));
    // Even the minimum gives way to a small display: 95 percent of 800 and 90 percent of 600.
    EXPECT_EQ(start_sizes(2, {800, 600}).minimum, (WindowSize{760, 540}));
}

TEST(Icon, Decodes) {
    const Surface icon = load_icon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->w, 256);
}

} // namespace
} // namespace zvr::launcher::ui
