// The system's close from under open dialogs and boxes, and a box answered while a dialog opened
// over it keeps running.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/core_state.h"
#include "platform/dialogs/dialog_fixtures.h"
#include "platform/dialogs/dialogs.h"
#include "test_app.h"

namespace {

constexpr uint32_t kFace = 0xC0C0C0u;
constexpr uint32_t kWhite = 0xFFFFFFu;
constexpr int kOptionsDialog = 52;  // at the top left of the screen, clear of a centred box

bool Logged(const std::vector<std::string>& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

// What a test window opens on the key M: a box (the given style), a dialog, or a box with a
// dialog opened over it by the repaint that follows (as the game's nested paints do).
enum class Opens { Box, Dialog, BoxUnderDialog };

struct Opener {
    Opens opens = Opens::Box;
    UINT style = MB_OK;
    std::vector<std::string> answers;  // "box 1", "dialog 2", ... in the order they returned
    bool boxOpen = false;
    bool dialogDone = false;
    int lateAnswer = 0;

    void Install(TestWindow& w) {
        w.onKey = [this](TestWindow& self, UINT key) {
            if (key != 'M') {
                return;
            }
            if (opens == Opens::Dialog) {
                RunDialog(self);
            } else {
                boxOpen = true;
                int answer = MessageBox(self.GetHandle(), "text", "caption", style);
                boxOpen = false;
                answers.push_back("box " + std::to_string(answer));
            }
            // The handler goes on after its popup; a box it opens now answers at once.
            lateAnswer = MessageBox(self.GetHandle(), "late", "caption", MB_YESNO);
            self.log.push_back("handler ended");
        };
        w.onPaint = [this](TestWindow& self) {
            if (opens == Opens::BoxUnderDialog && boxOpen && !dialogDone) {
                dialogDone = true;
                RunDialog(self);
            }
        };
    }

    void RunDialog(TestWindow& self) {
        TDialog dialog(&self, kOptionsDialog);
        answers.push_back("dialog " + std::to_string(dialog.Execute()));
    }
};

class SystemClose : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::Install();
        fixtures::Register();
    }
};

TEST_F(SystemClose, EndsTheRunFromUnderEveryPopupWithTheirCancelAnswers) {
    struct Case {
        const char* name;
        Opens opens;
        UINT style;
        std::vector<std::string> answers;
    };
    const Case cases[] = {
        {"an OK box", Opens::Box, MB_OK, {"box 1"}},
        {"a yes/no question", Opens::Box, MB_YESNO | MB_ICONQUESTION, {"box 7"}},
        {"a dialog", Opens::Dialog, MB_OK, {"dialog 2"}},
        {"a box under a dialog", Opens::BoxUnderDialog, MB_OK, {"dialog 2", "box 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Opener opener;
        opener.opens = c.opens;
        opener.style = c.style;
        headless::Key('M');
        headless::Expose();  // the repaint that opens the dialog over the box
        headless::CloseRequest();
        headless::Key('B');  // after the close nothing reaches the window
        TestApp app([&](TestWindow& w) { opener.Install(w); });
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(opener.answers, c.answers);
        EXPECT_EQ(opener.lateAnswer, IDNO);
        const auto& log = app.window->log;
        EXPECT_TRUE(Logged(log, "handler ended"));
        EXPECT_FALSE(Logged(log, "key 42"));
        EXPECT_TRUE(app.window->GetHandle()->destroyed);
        EXPECT_TRUE(platform::Core().popups.empty());
        EXPECT_FALSE(headless::ScriptRanDry());
        // Only the box the handler opened after the close is recorded after the first.
        ASSERT_FALSE(headless::MessageBoxes().empty());
        EXPECT_EQ(headless::MessageBoxes().back().text, "late");
        EXPECT_EQ(headless::MessageBoxes().back().answer, IDNO);
    }
}

TEST_F(SystemClose, AWindowThatRefusesToCloseKeepsItsBox) {
    Opener opener;
    headless::Key('M');
    headless::CloseRequest();  // refused: the box stays and takes the Return
    headless::Key(VK_RETURN);
    headless::Key('N');  // answers the box the handler opens next
    headless::Key('A');  // the window agrees from now on
    headless::CloseRequest();
    TestApp app([&](TestWindow& w) {
        opener.Install(w);
        w.allowClose = false;
        auto onKey = w.onKey;
        w.onKey = [onKey](TestWindow& self, UINT key) {
            if (key == 'A') {
                self.allowClose = true;
            }
            onKey(self, key);
        };
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(opener.answers, std::vector<std::string>{"box 1"});
    ASSERT_GE(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes()[0].answer, IDOK);
    EXPECT_TRUE(Logged(app.window->log, "key 41"));
}

TEST_F(SystemClose, ABoxFromTheWindowsConstructionEndsTheProgramBeforeItIsShown) {
    headless::CloseRequest();  // while the box of the constructor waits on the desktop
    struct Window : TestWindow {
        Window() { answer = MessageBox(GetHandle(), "squish.wav", "FILE ERROR", MB_OK); }
        int answer = 0;
    };
    struct App : TApplication {
        void InitMainWindow() override { SetMainWindow(window = new Window); }
        Window* window = nullptr;
    } app;
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.window->answer, IDOK);
    EXPECT_EQ(headless::PaintCount(), 0) << "the window is never shown";
    EXPECT_FALSE(headless::ScriptRanDry());
}

// The OK button of the one open box: the middle of its button row.
TPoint BoxOkButton(WindowObject* box) {
    return TPoint((box->client.left + box->client.right) / 2, box->client.bottom - 12 - 11);
}

TEST_F(SystemClose, ABoxAnsweredUnderADialogLeavesTheScreenAtOnce) {
    Opener opener;
    opener.opens = Opens::BoxUnderDialog;
    headless::Key('M');
    headless::Expose();
    int stage = 0;
    TPoint ok;
    TPoint inDialog;
    size_t popupsAfterClick = 0;
    uint32_t underBoxAfter = 0, dialogAfter = 0, underBoxBefore = 0;
    headless::SetScriptDryHandler([&] {
        auto& core = platform::Core();
        if (stage == 0) {  // the dialog is open over the box
            ASSERT_EQ(core.popups.size(), 2u);
            WindowObject* box = core.popups[0];
            WindowObject* dialog = core.popups[1];
            ok = BoxOkButton(box);
            inDialog = TPoint(dialog->client.left + 2, dialog->client.top + 2);
            underBoxBefore = headless::ScreenPixel(box->client.left + 2, box->client.top + 2);
            headless::ScreenClick(ok.x, ok.y);
            stage = 1;
        } else if (stage == 1) {  // the box has its answer, the dialog still runs
            popupsAfterClick = core.popups.size();
            underBoxAfter = headless::ScreenPixel(ok.x, ok.y);
            dialogAfter = headless::ScreenPixel(inDialog.x, inDialog.y);
            headless::Key(VK_ESCAPE);  // cancels the dialog
            stage = 2;
        } else if (stage == 2) {
            headless::CloseRequest();
            stage = 3;
        }
    });
    TestApp app([&](TestWindow& w) { opener.Install(w); });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(underBoxBefore, kFace) << "the box showed before its answer";
    EXPECT_EQ(popupsAfterClick, 1u) << "only the dialog is left";
    EXPECT_EQ(underBoxAfter, kWhite) << "the window the box covered shows again";
    EXPECT_EQ(dialogAfter, kFace);
    EXPECT_EQ(opener.answers, (std::vector<std::string>{"dialog 2", "box 1"}));
    EXPECT_EQ(stage, 3);
}

}  // namespace
