// Dialogs from templates driven by keyboard and mouse on the headless device.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "dialog_fixtures.h"
#include "platform/dialogs/dialog_template.h"
#include "platform/dialogs/dialogs.h"
#include "platform/framework/test_app.h"
#include "platform/gdi/gdi.h"

namespace {

// A dialog whose SetupWindow and CanClose a test can hook.
class HookedDialog : public TDialog {
  public:
    // The parent and the template id go straight to TDialog. The tests pass a null parent, so no
    // main window takes part.
    HookedDialog(TWindow* parent, int id) : TDialog(parent, id) {}
    // The base runs first so that the window exists and its controls hold their transferred data
    // before the rectangle is read and the hook is called. A hook can therefore use rect, read the
    // controls or queue clicks at real screen positions.
    void SetupWindow() override {
        TDialog::SetupWindow();
        GetWindowRect(rect);
        if (onSetup) {
            onSetup(*this);
        }
    }
    // Counts the call before deciding, so refusals are counted too. Answers are used up from the
    // front: {false, true} refuses the first attempt and accepts the second, and once the list is
    // empty closing is allowed.
    bool CanClose() override {
        ++canCloseCalls;
        return canCloseAnswers.empty() ? true : Next();
    }
    std::function<void(HookedDialog&)> onSetup;
    std::vector<bool> canCloseAnswers;
    int canCloseCalls = 0;
    // Taken once during setup. A later MoveWindow does not update it, so a test that moves the
    // dialog has to ask for the rectangle again.
    TRect rect;

  private:
    // Needs at least one answer left, since front() on an empty vector is undefined; CanClose
    // checks this before calling.
    bool Next() {
        bool answer = canCloseAnswers.front();
        canCloseAnswers.erase(canCloseAnswers.begin());
        return answer;
    }
};

// The radio dialog with an object for each control a test looks at. The dialog must stay the first
// member: members are initialised in declaration order, and the others pass its address as their
// parent.
struct Choice {
    HookedDialog dialog{nullptr, 50};
    TGroupBox* group = new TGroupBox(&dialog, 105);
    TCheckBox* easy = new TCheckBox(&dialog, 102);
    TCheckBox* medium = new TCheckBox(&dialog, 103);
    TCheckBox* hard = new TCheckBox(&dialog, 104);
    // The states are in the order Easy, Medium, Hard, so {0, 0, 1} means only Hard is checked.
    // Tests also call this after Execute has returned, so the control objects must still answer
    // once the dialog has closed.
    std::vector<uint> Checks() const {
        return {easy->GetCheck(), medium->GetCheck(), hard->GetCheck()};
    }
};

class DialogTest : public ::testing::Test {
  protected:
    // Tests that run several dialogs call this again by hand between runs. It has to come before
    // any key is queued for the next run.
    void SetUp() override {
        headless::Install();
        fixtures::Register();
    }
};

using Checks = std::vector<uint>;
const Checks kNone{0, 0, 0};

TEST_F(DialogTest, TabWalksTheTabStopsInTemplateOrderAndSpaceChecks) {
    struct Case {
        const char* name;
        std::function<void()> script;
        int result;
        Checks checks;
    };
    // The tab stops are OK, Quit, Easy, Medium and Hard, in template order. The group box stands
    // between Quit and Easy in the template but has no WS_TABSTOP, so Tab passes over it.
    const Case cases[] = {
        {"Return on the first tab stop, OK", [] { headless::Key(VK_RETURN); }, IDOK, kNone},
        {"Tab to Quit and Return",
         [] {
             headless::Key(VK_TAB);
             headless::Key(VK_RETURN);
         },
         IDCANCEL, kNone},
        {"Tab past the group box to Easy, Space, Return counts as OK",
         [] {
             headless::Key(VK_TAB);
             headless::Key(VK_TAB);
             headless::Key(VK_SPACE);
             headless::Key(VK_RETURN);
         },
         IDOK, Checks{1, 0, 0}},
        {"Shift+Tab from OK wraps to Hard",
         [] {
             // Shift is pressed and released separately so that it is still down when Tab arrives,
             // and up again before Space.
             headless::KeyDown(VK_SHIFT);
             headless::Key(VK_TAB);
             headless::KeyUp(VK_SHIFT);
             headless::Key(VK_SPACE);
             headless::Key(VK_RETURN);
         },
         IDOK, Checks{0, 0, 1}},
        {"Tab wraps round to OK",
         [] {
             // Five tab stops, so the fifth Tab is back at OK, where the focus began.
             for (int i = 0; i < 5; ++i) {
                 headless::Key(VK_TAB);
             }
             headless::Key(VK_SPACE);  // presses OK
         },
         IDOK, kNone},
        {"Space on Quit presses it",
         [] {
             headless::Key(VK_TAB);
             headless::Key(VK_SPACE);
         },
         IDCANCEL, kNone},
        {"Escape cancels", [] { headless::Key(VK_ESCAPE); }, IDCANCEL, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Choice choice;
        // The whole script is queued before Execute, which returns only when the dialog ends. Each
        // script must therefore finish with a key that closes it.
        c.script();
        EXPECT_EQ(choice.dialog.Execute(), c.result);
        EXPECT_EQ(choice.Checks(), c.checks);
        // A script that runs dry also ends the dialog with IDCANCEL, so without this check a
        // cancel case could pass for the wrong reason.
        EXPECT_FALSE(headless::ScriptRanDry());
    }
}

TEST_F(DialogTest, ArrowKeysMoveWithinTheRadioGroupAndCheck) {
    Choice choice;
    // The check is set from the hook, when the window has been set up. Starting from Easy makes
    // the first Down show both halves of the move: Medium gets the check and Easy loses it.
    choice.dialog.onSetup = [&](HookedDialog&) { choice.easy->SetCheck(BF_CHECKED); };
    headless::Key(VK_TAB);
    headless::Key(VK_TAB);  // Easy
    std::vector<Checks> seen;
    headless::Key(VK_DOWN);
    // The handler runs each time the queue is empty, that is, after the previous key has been
    // fully handled. It records the state and then queues one more key, so every step is seen
    // separately; the fourth call queues Return and ends the dialog.
    headless::SetScriptDryHandler([&] {
        seen.push_back(choice.Checks());
        if (seen.size() == 1) {
            headless::Key(VK_DOWN);
        } else if (seen.size() == 2) {
            headless::Key(VK_DOWN);  // from Hard round to Easy
        } else if (seen.size() == 3) {
            headless::Key(VK_UP);  // back to Hard
        } else if (seen.size() == 4) {
            headless::Key(VK_RETURN);
        }
    });
    EXPECT_EQ(choice.dialog.Execute(), IDOK);
    // Down gives Medium, Down gives Hard, Down wraps to Easy, and Up wraps back to Hard.
    std::vector<Checks> expected = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(choice.Checks(), (Checks{0, 0, 1}));
}

TEST_F(DialogTest, RadioGroupsAreSplitByWsGroupAndCheckBoxesToggle) {
    HookedDialog dialog(nullptr, 52);
    auto* voices = new TCheckBox(&dialog, 141);
    auto* red = new TCheckBox(&dialog, 150);
    auto* blue = new TCheckBox(&dialog, 151);
    auto* big = new TCheckBox(&dialog, 160);
    auto* small = new TCheckBox(&dialog, 161);
    // One radio button is checked in each group, so a Down that wrongly unchecked across the group
    // border would show up in Big.
    dialog.onSetup = [&](HookedDialog&) {
        red->SetCheck(BF_CHECKED);
        big->SetCheck(BF_CHECKED);
    };
    headless::Key(VK_TAB);
    headless::Key(VK_TAB);    // Voices on
    headless::Key(VK_SPACE);  // checked
    headless::Key(VK_TAB);    // Red
    headless::Key(VK_DOWN);   // Blue: Red unchecked, Big untouched
    headless::Key(VK_RETURN);
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_EQ(voices->GetCheck(), BF_CHECKED);
    EXPECT_EQ(red->GetCheck(), BF_UNCHECKED);
    EXPECT_EQ(blue->GetCheck(), BF_CHECKED);
    EXPECT_EQ(big->GetCheck(), BF_CHECKED);
    EXPECT_EQ(small->GetCheck(), BF_UNCHECKED);
}

TEST_F(DialogTest, ReturnInADialogWithoutButtonsIsOkAndTransfersTheText) {
    struct Case {
        std::string typed;
        UINT endKey;
        int result;
        std::string buffer;
    };
    // Escape must leave the old buffer content alone although the box was edited. In the last case
    // the two UTF-8 bytes C3 A9 are typed as one character and arrive in the buffer as the single
    // byte E9.
    const Case cases[] = {
        {"Jo Ann", VK_RETURN, IDOK, "Jo Ann"},
        {"Jo Ann", VK_ESCAPE, IDCANCEL, "before"},
        {"", VK_RETURN, IDOK, ""},
        {"Caf\xC3\xA9", VK_RETURN, IDOK, "Caf\xE9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SetUp();
        char buffer[16];
        std::strcpy(buffer, "before");
        HookedDialog dialog(nullptr, 51);
        new TEdit(&dialog, 101, 16);
        dialog.SetTransferBuffer(buffer);
        dialog.onSetup = [](HookedDialog& d) {
            // Transfer in filled the box from the buffer: clear it as the name dialog starts empty.
            (void)d;
        };
        headless::KeyDown(VK_CONTROL);  // not a character: the box is untouched
        headless::KeyUp(VK_CONTROL);
        // One Backspace for each letter of "before", so every case types into an empty box.
        for (int i = 0; i < 6; ++i) {
            headless::Key(VK_BACK);  // the box starts with the buffer's "before"
        }
        headless::Type(c.typed);
        headless::Key(c.endKey);
        EXPECT_EQ(dialog.Execute(), c.result);
        EXPECT_EQ(std::string(buffer), c.buffer);
    }
}

TEST_F(DialogTest, TheEditBoxKeepsToItsLimitAndStopsWhenFull) {
    // The limit: at most textLength - 1 characters.
    {
        // The length of 6 counts the terminating zero, so five of the ten letters are kept. The
        // letter is a narrow one so that the length, not the width of the box, is what stops the
        // typing.
        char buffer[6] = "";
        HookedDialog dialog(nullptr, 51);
        new TEdit(&dialog, 101, 6);
        dialog.SetTransferBuffer(buffer);
        headless::Type("iiiiiiiiii");
        headless::Key(VK_RETURN);
        EXPECT_EQ(dialog.Execute(), IDOK);
        EXPECT_STREQ(buffer, "iiiii");
    }
    // Without automatic scrolling typing stops when the text fills the box.
    SetUp();
    char buffer[16] = "";
    HookedDialog dialog(nullptr, 51);
    new TEdit(&dialog, 101, 16);
    dialog.SetTransferBuffer(buffer);
    headless::Type("WWWWWWWWWWWWWWW");
    headless::Key(VK_RETURN);
    int innerWidth = 0;
    int widthOf = 0, widthPlusOne = 0;
    dialog.onSetup = [&](HookedDialog& d) {
        // 47 * 7 + 2 is 331, and divided by 4 that is 82 pixels, the 2 being there to round. Less
        // 4 for the borders and 2 for the margins, 76 pixels remain for text.
        innerWidth = (47 * 7 + 2) / 4 - 2 * 2 - 2;  // 47 dialog units less border and margins
        HDC dc = GetDC(d.GetHandle());
        // Measured with a font 7 pixels wide on average, the same 7 as in the conversion above.
        // The two must change together if the template's font does.
        HFONT font = CreateFont(15, 7, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size{};
        // The width grows with each letter, so the last n that fits is the largest one.
        for (int n = 1; n <= 15; ++n) {
            std::string w(n, 'W');
            GetTextExtentPoint(dc, w.c_str(), n, &size);
            if (size.cx <= innerWidth) {
                widthOf = n;
            }
        }
        widthPlusOne = widthOf + 1;
        // The old font goes back before the delete, because a GDI object must not be deleted while
        // it is selected into a device context.
        SelectObject(dc, old);
        DeleteObject(font);
        ReleaseDC(d.GetHandle(), dc);
    };
    EXPECT_EQ(dialog.Execute(), IDOK);
    // The two bounds keep the final comparison meaningful. With 1 to 14 letters fitting, it is the
    // width that stopped the typing and not the limit of 15 characters.
    EXPECT_GT(widthOf, 0);
    EXPECT_LT(widthOf, 15) << "fifteen W are wider than the box";
    EXPECT_EQ(std::strlen(buffer), static_cast<size_t>(widthOf));
    (void)widthPlusOne;
}

TEST_F(DialogTest, EditingKeysMoveTheCaretAndDelete) {
    char buffer[16] = "";
    HookedDialog dialog(nullptr, 51);
    new TEdit(&dialog, 101, 16);
    dialog.SetTransferBuffer(buffer);
    // With | as the caret: abcd| becomes ab|cd after two Lefts, a|cd after Backspace, |cd after
    // Home and Delete, cd| after End, and cdxy| at the end. Right at the end of the text must not
    // move the caret, or y would land elsewhere.
    headless::Type("abcd");
    headless::Key(VK_LEFT);
    headless::Key(VK_LEFT);
    headless::Key(VK_BACK);  // a|cd -> removes b
    headless::Key(VK_HOME);
    headless::Key(VK_DELETE);  // removes a
    headless::Key(VK_END);
    headless::Type("x");
    headless::Key(VK_RIGHT);  // at the end already
    headless::Type("y");
    headless::Key(VK_RETURN);
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_STREQ(buffer, "cdxy");
}

TEST_F(DialogTest, CanCloseRefusingKeepsTheDialogOpenAndCancelSkipsIt) {
    {
        Choice choice;
        choice.dialog.canCloseAnswers = {false, true};
        headless::Key(VK_RETURN);  // refused: the dialog stays
        // Two Tabs lead from OK over Quit to Easy, so the refused Return must also have left the
        // focus on OK.
        headless::Key(VK_TAB);
        headless::Key(VK_TAB);
        headless::Key(VK_SPACE);   // Easy, so the dialog was still taking input
        headless::Key(VK_RETURN);  // accepted
        EXPECT_EQ(choice.dialog.Execute(), IDOK);
        EXPECT_EQ(choice.dialog.canCloseCalls, 2);
        EXPECT_EQ(choice.easy->GetCheck(), BF_CHECKED);
    }
    SetUp();
    Choice choice;
    headless::Key(VK_ESCAPE);
    EXPECT_EQ(choice.dialog.Execute(), IDCANCEL);
    // Escape ends the dialog without asking CanClose at all.
    EXPECT_EQ(choice.dialog.canCloseCalls, 0);
}

TEST_F(DialogTest, TransferBufferFillsTheControlsAndTakesTheirDataOnOk) {
#pragma pack(push, 1)
    // The fields follow the order in which the control objects are constructed below, not the
    // template's order, where Red comes before the edit box. Voices takes bytes 0 to 1, the name 2
    // to 9 and Red 10 to 11, with no padding. Reordering either the fields or the constructors
    // alone would mix up the data.
    struct Buffer {
        WORD voices;
        char name[8];
        WORD red;
    } buffer{};
#pragma pack(pop)
    buffer.voices = BF_CHECKED;
    std::strcpy(buffer.name, "Bob");
    buffer.red = BF_UNCHECKED;
    HookedDialog dialog(nullptr, 52);
    auto* voices = new TCheckBox(&dialog, 141);
    // The length must equal the size of the name field, because the control's share of the buffer
    // is counted from it.
    auto* name = new TEdit(&dialog, 170, 8);
    auto* red = new TCheckBox(&dialog, 150);
    new TGroupBox(&dialog, 999);  // transfers nothing
    dialog.SetTransferBuffer(&buffer);
    char shown[16] = "";
    // Starts with a value that differs from BF_CHECKED, so the later check fails if the hook never
    // ran.
    uint voicesShown = 9;
    // Reads the controls before any key is handled, which shows what the transfer into the dialog
    // put there.
    dialog.onSetup = [&](HookedDialog&) {
        name->GetText(shown, sizeof shown);
        voicesShown = voices->GetCheck();
    };
    for (int i = 0; i < 2; ++i) {
        headless::Key(VK_TAB);
    }
    headless::Key(VK_SPACE);  // Voices off
    headless::Key(VK_TAB);
    headless::Key(VK_SPACE);  // Red on
    // The first of these Tabs stops at Big, since Blue has no WS_TABSTOP; the second passes Small
    // for the same reason.
    headless::Key(VK_TAB);
    headless::Key(VK_TAB);       // the edit box
    // The box already holds "Bob" with the caret behind it, so only "byby" fits before the seven
    // characters are reached.
    headless::Type("bybybyby");  // up to 7 characters in all
    headless::Key(VK_RETURN);
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_STREQ(shown, "Bob");
    EXPECT_EQ(voicesShown, BF_CHECKED);
    EXPECT_EQ(buffer.voices, BF_UNCHECKED);
    EXPECT_STREQ(buffer.name, "Bobbyby");
    EXPECT_EQ(buffer.red, BF_CHECKED);
    EXPECT_EQ(red->GetCheck(), BF_CHECKED);
}

TEST_F(DialogTest, MouseClicksButtonsRadiosAndTheCloseBox) {
    // Client origin of the captioned dialog: frame 4, caption 18 and its line.
    auto clientPoint = [](const TRect& rect, int dx, int dy) {
        // Turns dialog units inside the client area into a screen point. For Medium, 19 units
        // across are 28 pixels and 40 down are 65, so the click lands at left + 32, top + 88.
        return TPoint(rect.left + 4 + dx * 6 / 4, rect.top + 4 + 19 + dy * 13 / 8);
    };
    {
        Choice choice;
        // The clicks are queued from the hook because the dialog's place on the screen is not
        // known before setup.
        choice.dialog.onSetup = [&](HookedDialog& d) {
            TPoint medium = clientPoint(d.rect, 17 + 2, 35 + 5);
            TPoint ok = clientPoint(d.rect, 6 + 14, 75 + 7);
            headless::ScreenClick(medium.x, medium.y);
            headless::ScreenClick(ok.x, ok.y);
        };
        EXPECT_EQ(choice.dialog.Execute(), IDOK);
        EXPECT_EQ(choice.Checks(), (Checks{0, 1, 0}));
    }
    SetUp();
    {
        Choice choice;
        choice.dialog.onSetup = [&](HookedDialog& d) {
            TPoint hard = clientPoint(d.rect, 17 + 2, 50 + 5);
            headless::ScreenClick(hard.x, hard.y);
            headless::ScreenClick(d.rect.left + 4 + 9, d.rect.top + 4 + 9);  // the close box
        };
        EXPECT_EQ(choice.dialog.Execute(), IDCANCEL);
        // The close box acts like Escape: CanClose is not asked, and the radio button clicked
        // before keeps its check.
        EXPECT_EQ(choice.dialog.canCloseCalls, 0);
        EXPECT_EQ(choice.Checks(), (Checks{0, 0, 1}));
    }
    SetUp();
    {
        // A press that leaves the button before release does not press it (but focuses it).
        Choice choice;
        choice.dialog.onSetup = [&](HookedDialog& d) {
            TPoint quit = clientPoint(d.rect, 41 + 14, 75 + 7);
            headless::LeftDown(quit.x, quit.y - 19);  // client coordinates of the screen below
            // The button is 14 units high, about 22 pixels, so 100 pixels further up is well
            // outside it.
            headless::LeftUp(quit.x, quit.y - 19 - 100);
            // This Tab also proves the focus change. Had the focus stayed on OK, Tab would reach
            // Quit, and Space would end the dialog with IDCANCEL.
            headless::Key(VK_TAB);  // from Quit on to Easy
            headless::Key(VK_SPACE);
            headless::Key(VK_RETURN);
        };
        EXPECT_EQ(choice.dialog.Execute(), IDOK);
        EXPECT_EQ(choice.Checks(), (Checks{1, 0, 0}));
    }
}

TEST_F(DialogTest, MoveWindowCentresTheDialogOnTheScreen) {
    Choice choice;
    TRect moved;
    uint32_t corner = 0, caption = 0, face = 0, outside = 0;
    choice.dialog.onSetup = [&](HookedDialog& d) {
        int x = (GetSystemMetrics(SM_CXSCREEN) - d.rect.Width()) / 2;
        int y = (GetSystemMetrics(SM_CYSCREEN) - d.rect.Height()) / 2;
        d.MoveWindow(x, y, d.rect.Width(), d.rect.Height(), false);
        moved = d.GetWindowRect();
        // The pixels are read once the queue is empty, when the moved dialog has been painted. The
        // handler runs after the hook has returned, so it may refer to the test's own variables
        // but not to x and y.
        headless::SetScriptDryHandler([&] {
            corner = headless::ScreenPixel(moved.left, moved.top);
            caption = headless::ScreenPixel(moved.left + 30, moved.top + 8);
            face = headless::ScreenPixel(moved.left + 8, moved.bottom - 8);
            outside = headless::ScreenPixel(moved.left - 1, moved.top + 30);
            headless::Key(VK_ESCAPE);
        });
    };
    EXPECT_EQ(choice.dialog.Execute(), IDCANCEL);
    // 75 x 95 dialog units at 6 x 13 pixels per 4 x 8: client 113 x 154, frame and caption.
    EXPECT_EQ(moved.Width(), 113 + 8);
    EXPECT_EQ(moved.Height(), 154 + 8 + 19);
    // The size is 121 x 181, so integer division gives a left of 519 / 2 = 259 and a top of 299 /
    // 2 = 149.
    EXPECT_EQ(moved.left, (640 - moved.Width()) / 2);
    EXPECT_EQ(moved.top, (480 - moved.Height()) / 2);
    EXPECT_EQ(corner, 0x000000u) << "black outer frame";
    EXPECT_EQ(caption, 0x000080u) << "caption bar";
    EXPECT_EQ(face, 0xC0C0C0u) << "grey face";
    EXPECT_NE(outside, 0xC0C0C0u);
}

TEST_F(DialogTest, TheLookShowsChecksRadiosCaretAndDefaultButton) {
    HookedDialog dialog(nullptr, 52);
    auto* voices = new TCheckBox(&dialog, 141);
    auto* red = new TCheckBox(&dialog, 150);
    platform::Surface* surface = nullptr;
    // Counts the handler's calls. Each call checks what the previous keys drew and then queues the
    // next ones, so the order of the steps matters.
    int step = 0;
    dialog.onSetup = [&](HookedDialog& d) {
        // The surface is read only from the handler, while the dialog is still open.
        surface = platform::WindowSurface(d.GetHandle());
        headless::SetScriptDryHandler([&] {
            // Takes client pixels and adds the 4 of the frame and the 19 of the caption bar with
            // its line.
            auto px = [&](int x, int y) { return surface->At(4 + x, 4 + 19 + y); };
            // Client pixels of the controls: 6 x 13 pixels per 4 x 8 units.
            auto units = [](int n, int per, int div) { return (n * per + div / 2) / div; };
            // The control starts at 16 and is 20 pixels high, so the 13 pixel box centred in it
            // begins at 16 + 3 = 19. With its left edge at 15, the box covers 15 to 27 across and
            // 19 to 31 down.
            int boxTop = units(10, 13, 8) + (units(12, 13, 8) - 13) / 2;  // check box 13 x 13
            int boxLeft = units(10, 6, 4);
            if (step == 0) {
                // Unchecked: white inside, sunken edges.
                EXPECT_EQ(px(boxLeft + 5, boxTop + 6), 0xFFFFFFu);
                EXPECT_EQ(px(boxLeft, boxTop + 3), 0x808080u);
                EXPECT_EQ(px(boxLeft + 12, boxTop + 3), 0xFFFFFFu);
                headless::Key(VK_TAB);
                headless::Key(VK_TAB);
                headless::Key(VK_SPACE);
            } else if (step == 1) {
                EXPECT_EQ(voices->GetCheck(), BF_CHECKED);
                // The check mark.
                EXPECT_EQ(px(boxLeft + 2 + 4, boxTop + 2 + 5), 0x000000u);
                headless::Key(VK_TAB);
                headless::Key(VK_SPACE);
            } else if (step == 2) {
                EXPECT_EQ(red->GetCheck(), BF_CHECKED);
                // The same centring for the first radio button: it starts at 49 and is 16 high, so
                // the circle begins at 49 + 2 = 51 and the dot is looked for at 20, 56.
                int radioTop = units(30, 13, 8) + (units(10, 13, 8) - 12) / 2;  // 12 x 12
                int radioLeft = units(10, 6, 4);
                EXPECT_EQ(px(radioLeft + 5, radioTop + 5), 0x000000u) << "the radio's dot";
                EXPECT_EQ(px(radioLeft + 5, radioTop + 2), 0xFFFFFFu);
                headless::Key(VK_ESCAPE);
            }
            ++step;
        });
    };
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_FALSE(headless::ScriptRanDry());
}

// Texts longer than their controls are cut at the control's edge; a caption longer than its bar
// at the bar's end.
TEST_F(DialogTest, TextsAreClippedToTheirControls) {
    HookedDialog dialog(nullptr, 54);
    auto* edit = new TEdit(&dialog, 170, 40);
    // The template gives the edit box no text, so the buffer has to supply a line that is too long
    // for it.
    char buffer[40] = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
    dialog.SetTransferBuffer(buffer);
    (void)edit;
    platform::Surface* surface = nullptr;
    std::vector<std::string> inkOutside;
    int inkInside = 0;
    uint32_t frame[3] = {};
    dialog.onSetup = [&](HookedDialog& d) {
        surface = platform::WindowSurface(d.GetHandle());
        headless::SetScriptDryHandler([&] {
            // Client pixels: 4 in from the window's left, 23 from its top; 6 x 13 pixels per
            // 4 x 8 units.
            auto units = [](int n, int per, int div) { return (n * per + div / 2) / div; };
            // Counts black pixels in a client rectangle whose right and bottom edges are not
            // included, so neighbouring areas do not share a column.
            auto black = [&](int x1, int y1, int x2, int y2) {
                int n = 0;
                for (int y = y1; y < y2; ++y) {
                    for (int x = x1; x < x2; ++x) {
                        n += surface->At(4 + x, 23 + y) == 0x000000u ? 1 : 0;
                    }
                }
                return n;
            };
            struct Control {
                const char* name;
                int y, width, height;
            };
            const int clientWidth = units(80, 6, 4);
            // These positions and sizes repeat those of template 54 and must change with it. The
            // left edge is not listed, as it is 4 units for every control.
            for (Control c : {Control{"radio", 4, 40, 12}, Control{"check", 20, 30, 12},
                              Control{"static", 36, 20, 8}, Control{"group", 48, 30, 24},
                              Control{"button", 80, 30, 14}, Control{"edit", 96, 30, 12}}) {
                // For the radio button the area runs from 6 to 66 across and 7 to 27 down. The
                // client is 120 pixels wide, so columns 66 to 119 beside it must hold no black.
                const int left = units(4, 6, 4), top = units(c.y, 13, 8);
                const int right = left + units(c.width, 6, 4);
                const int bottom = top + units(c.height, 13, 8);
                // Counts the controls with some black inside. Without this the test would also
                // pass if no text were drawn at all.
                inkInside += black(left, top, right, bottom) > 0 ? 1 : 0;
                if (black(right, top, clientWidth, bottom) != 0) {
                    inkOutside.push_back(c.name);
                }
            }
            // The frame's right edge beside the caption bar: shadow, grey face, black outline.
            const int w = surface->width;
            // Row 10 runs through the caption bar, so caption text drawn past the bar's end would
            // overwrite these three pixels. They are read from the outermost inwards.
            frame[0] = surface->At(w - 1, 10);
            frame[1] = surface->At(w - 2, 10);
            frame[2] = surface->At(w - 3, 10);
            headless::Key(VK_ESCAPE);
        });
    };
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_EQ(inkInside, 6) << "every control shows text";
    EXPECT_EQ(inkOutside, std::vector<std::string>{});
    EXPECT_EQ(frame[0], 0x000000u);
    EXPECT_EQ(frame[1], 0x808080u);
    EXPECT_EQ(frame[2], 0xC0C0C0u);
}

TEST_F(DialogTest, AMissingOrBrokenTemplateCancelsAtOnce) {
    // Template 53 is registered but lacks its fourth number; 77 is not registered at all.
    for (int id : {53, 77}) {
        SCOPED_TRACE(id);
        TDialog dialog(nullptr, id);
        EXPECT_EQ(dialog.Execute(), IDCANCEL);
        // The queue is empty here, so a modal loop would have run dry and set this flag. The
        // result alone cannot tell the difference, as it would be IDCANCEL too.
        EXPECT_FALSE(headless::ScriptRanDry()) << "no modal loop ran";
    }
}

TEST_F(DialogTest, ScriptRunningDryInADialogCancelsIt) {
    Choice choice;
    // The only key does not close the dialog and no dry handler is set, so the loop has to end
    // itself instead of waiting for input.
    headless::Key(VK_TAB);
    EXPECT_EQ(choice.dialog.Execute(), IDCANCEL);
    EXPECT_TRUE(headless::ScriptRanDry());
}

TEST(DialogTemplate, ReadsTheDialogAndItsControls) {
    platform::DialogTemplate t;
    std::string error;
    ASSERT_TRUE(platform::ParseDialogTemplate(fixtures::kChoice, t, error)) << error;
    EXPECT_EQ(t.id, 50);
    EXPECT_EQ(t.x, 144);
    EXPECT_EQ(t.height, 95);
    EXPECT_EQ(t.caption, "HOW HARD");
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_EQ(t.face, "MS Sans Serif");
    // The template names WS_BORDER and WS_DLGFRAME separately; together their bits are WS_CAPTION.
    EXPECT_EQ(t.style,
              WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    ASSERT_EQ(t.controls.size(), 6u);
    EXPECT_EQ(t.controls[0].id, IDOK);
    EXPECT_EQ(t.controls[1].id, IDCANCEL);
    EXPECT_EQ(t.controls[1].text, "Quit");
    EXPECT_EQ(t.controls[3].className, "BUTTON");
    // The low four bits hold the kind of button; the mask removes the window style bits above
    // them.
    EXPECT_EQ(t.controls[3].style & 0x0F, BS_AUTORADIOBUTTON);
    EXPECT_EQ(t.controls[5].width, 40);

    // Covers the other spellings the parser accepts: comments of both kinds, DISCARDABLE, a
    // hexadecimal style with an L suffix, NOT to take a flag away, doubled quotes, braces for
    // BEGIN and END, and a class name in small letters.
    const char* other =
        "// comment\n7 DIALOG DISCARDABLE 0, 0, 10, 10\n"
        "STYLE 0x80000000L | WS_VISIBLE | NOT WS_VISIBLE\n"
        "CAPTION \"Say \"\"hi\"\"\"\n{\n"
        "  CONTROL \"a\", -1, \"static\", SS_LEFT, 1, 2, 3, 4 /* c */\n}\n";
    // Parses into the same object on purpose: the single control expected below means that the six
    // from the first template must be gone.
    ASSERT_TRUE(platform::ParseDialogTemplate(other, t, error)) << error;
    // 0x80000000 is WS_POPUP, and NOT removes the WS_VISIBLE set just before it.
    EXPECT_EQ(t.style, WS_POPUP);
    EXPECT_EQ(t.caption, "Say \"hi\"");
    ASSERT_EQ(t.controls.size(), 1u);
    EXPECT_EQ(t.controls[0].id, -1);
    EXPECT_EQ(t.controls[0].className, "STATIC");
}

TEST(DialogTemplate, BadTextIsRefusedWithItsLine) {
    struct Case {
        const char* text;
        const char* message;  // a part of the error
    };
    const Case cases[] = {
        {"", "number expected"},
        {"3 DIALOG 1, 2, 3\nBEGIN\nEND\n", "line 2"},
        {"3 DIALOG 1, 2, 3, 4\nSTYLE WS_BOGUS\nBEGIN\nEND\n", "unknown style"},
        {"3 DIALOG 1, 2, 3, 4\nCAPTION \"open\nBEGIN\nEND\n", "unterminated"},
        {"3 DIALOG 1, 2, 3, 4\nBEGIN\n CONTROL \"x\", 1, \"BUTTON\", 0, 1, 2, 3, 4\n", "END"},
        {"3 DIALOG 1, 2, 99999999999, 4\nBEGIN\nEND\n", "bad number"},
        {"3 DIALOG 1, 2, 40000, 4\nBEGIN\nEND\n", "out of range"},
        {"3 DIALOG 1, 2, 3, 4\nFONT 0, \"x\"\nBEGIN\nEND\n", "font size"},
        {"3 DIALOG 1, 2, 3, 4\nBEGIN\n PUSHBUTTON \"x\", 1, 1, 2, 3, 4\nEND\n", "CONTROL expected"},
        {"3 DIALOG 1, 2, 3, 4\nBEGIN\nEND\nextra", "after END"},
        {"3 DIALOG 1, 2, 3, 4\n\x01\x02", "BEGIN expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::DialogTemplate t;
        std::string error;
        EXPECT_FALSE(platform::ParseDialogTemplate(c.text, t, error));
        // Only a part of the message is searched for, so the wording around it may change without
        // breaking the test.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
