// Where the four dialogs come up, at the three screen sizes.
#include "dialog_fixture.h"
#include "dialogs/dialogs.h"

namespace {

struct ScreenCase {
    int width, height;
    int nameX, nameY;  // the name dialog's corner: layout origin + (420, 295)
};

class PlacementTest : public DialogFixture, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    // Runs the dialog until it waits for input, checks that its frame is on the screen where it
    // says it is, saves its picture and closes it with Escape.
    template <class Dialog>
    TRect Place(const char* picture) {
        Probe<Dialog> dialog(window_.get());
        Then([&] {
            const TRect& r = dialog.placed;
            // The screen shows the dialog's frame exactly at its rectangle: the pixels just
            // inside the corners differ from those just outside.
            EXPECT_NE(headless::ScreenPixel(r.left, r.top + r.Height() / 2),
                      headless::ScreenPixel(r.left - 1, r.top + r.Height() / 2));
            EXPECT_NE(headless::ScreenPixel(r.right - 1, r.top + r.Height() / 2),
                      headless::ScreenPixel(r.right, r.top + r.Height() / 2));
            const ScreenCase& c = GetParam();
            SavePicture(std::string(picture) + "_" + std::to_string(c.width));
            headless::Key(VK_ESCAPE);
        });
        EXPECT_EQ(dialog.Execute(), IDCANCEL);
        EXPECT_TRUE(dialog.setUp);
        return dialog.placed;
    }
};

TEST_P(PlacementTest, NameDialogSitsOnTheNamePicture) {
    const ScreenCase& c = GetParam();
    Start(c.width, c.height);
    const TRect r = Place<NameDialog>("name_dialog");
    EXPECT_EQ(r.left, c.nameX);
    EXPECT_EQ(r.top, c.nameY);
    EXPECT_EQ(r.left, layoutOriginX + 420);
    EXPECT_EQ(r.top, layoutOriginY + 295);
}

TEST_P(PlacementTest, OtherDialogsAreCentredOnTheScreen) {
    const ScreenCase& c = GetParam();
    Start(c.width, c.height);
    const TRect rects[] = {Place<DifficultyDialog>("difficulty_dialog"),
                           Place<MusicDialog>("music_dialog"),
                           Place<GameOptionsDialog>("options_dialog")};
    for (const TRect& r : rects) {
        EXPECT_GT(r.Width(), 0);
        EXPECT_EQ(r.left, (c.width - r.Width()) / 2);
        EXPECT_EQ(r.top, (c.height - r.Height()) / 2);
    }
    // The template sizes keep their proportions: music is the largest, difficulty the smallest.
    EXPECT_LT(rects[0].Width(), rects[2].Width());
    EXPECT_LT(rects[2].Width(), rects[1].Width());
    EXPECT_LT(rects[0].Height(), rects[2].Height());
    EXPECT_LT(rects[2].Height(), rects[1].Height());
}

INSTANTIATE_TEST_SUITE_P(Screens, PlacementTest,
                         ::testing::Values(ScreenCase{640, 480, 420, 286},
                                           ScreenCase{800, 600, 500, 345},
                                           ScreenCase{1024, 768, 612, 429}),
                         [](const auto& test) { return std::to_string(test.param.width); });

}  // namespace
