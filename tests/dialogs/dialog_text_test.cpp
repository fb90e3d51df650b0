// Every text of the game's dialog templates fits its control: shown whole in the 8-point dialog
// font (13-pixel cells, 6 pixels per 4 dialog units), with nothing written beyond the control.
#include <string>

#include "dialog_fixture.h"
#include "platform/core/resources.h"
#include "platform/dialogs/dialog_template.h"
#include "platform/dialogs/dialogs.h"

namespace {

using DialogTextTest = DialogFixture;

platform::DialogTemplate TemplateOf(int id) {
    platform::DialogTemplate parsed;
    const platform::ResourceEntry* entry =
        platform::FindResource(platform::ResourceKind::Dialog, std::to_string(id).c_str());
    EXPECT_NE(entry, nullptr) << id;
    if (entry != nullptr) {
        std::string error;
        EXPECT_TRUE(platform::ParseDialogTemplate(
            std::string(reinterpret_cast<const char*>(entry->data), entry->size), parsed, error))
            << error;
    }
    return parsed;
}

// Dialog units to pixels, rounded to nearest as the platform does.
int Scale(int units, int pixels, int per) {
    return (units * pixels + per / 2) / per;
}

class TemplateTextTest : public DialogFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TemplateTextTest, EveryTextShowsWholeInsideItsControl) {
    Start();
    const platform::DialogTemplate t = TemplateOf(GetParam());
    ASSERT_EQ(t.pointSize, 8);
    Probe<TDialog> dialog(window_.get(), GetParam());
    int checked = 0;
    Then([&] {
        SavePicture("dialog_" + std::to_string(GetParam()));
        // A captioned dialog with a modal frame: the client area 4 pixels in, below the caption.
        // Coordinates are the dialog window's own.
        const int clientLeft = 4;
        const int clientTop = 4 + 19;
        const int frameInside = dialog.placed.Width() - 4;
        for (const platform::ControlTemplate& c : t.controls) {
            if (c.text.empty()) {
                continue;
            }
            SCOPED_TRACE(c.text);
            const int left = clientLeft + Scale(c.x, 6, 4);
            const int top = clientTop + Scale(c.y, 13, 8);
            const TRect r(left, top, left + Scale(c.width, 6, 4), top + Scale(c.height, 13, 8));
            const int ink = TextInk(c.text, 13, 6);
            const DWORD kind = c.style & 0x0F;
            if (c.className == "BUTTON" && (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON)) {
                // Inside the outline and bevels; the focus mark adds its dots.
                EXPECT_LE(TextWidth(c.text, 13, 6), r.Width() - 6);
                EXPECT_GE(
                    BlackPixels(dialog, TRect(r.left + 3, r.top + 3, r.right - 3, r.bottom - 3)),
                    ink);
                ++checked;
                continue;
            }
            if (c.className == "BUTTON" && kind == BS_GROUPBOX) {
                EXPECT_EQ(BlackPixels(dialog, TRect(r.left, r.top, r.right, r.top + 13)), ink);
            } else if (c.className == "BUTTON") {
                // A check box or radio button: its label right of the 13-pixel mark.
                EXPECT_EQ(BlackPixels(dialog, TRect(r.left + 14, r.top, r.right, r.bottom)), ink);
            } else {
                EXPECT_EQ(BlackPixels(dialog, r), ink);
            }
            // Nothing of it beyond the control, through a group box or into the frame.
            EXPECT_EQ(BlackPixels(dialog, TRect(r.right, r.top, frameInside, r.bottom)), 0);
            ++checked;
        }
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_TRUE(dialog.setUp);
    EXPECT_GE(checked, 3);
}

// The difficulty, music and sound options dialogs.
INSTANTIATE_TEST_SUITE_P(Templates, TemplateTextTest, ::testing::Values(3, 30, 7),
                         [](const ::testing::TestParamInfo<int>& test) {
                             return "Template" + std::to_string(test.param);
                         });

}  // namespace
