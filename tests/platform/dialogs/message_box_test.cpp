// Message boxes: answers, records, placement, and what the main window gets while one is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/dialogs/dialogs.h"
#include "platform/framework/test_app.h"

namespace {

constexpr UINT kQuestion = MB_YESNO | MB_ICONQUESTION;

TEST(MessageBoxAnswers, KeysAnswerTheBox) {
    struct Case {
        const char* name;
        UINT style;
        std::function<void()> script;
        int answer;
    };
    const Case cases[] = {
        {"Return on OK", MB_OK, [] { headless::Key(VK_RETURN); }, IDOK},
        {"Escape on OK", MB_ICONEXCLAMATION, [] { headless::Key(VK_ESCAPE); }, IDOK},
        {"Space on OK", MB_OK, [] { headless::Key(VK_SPACE); }, IDOK},
        {"Return takes Yes, the first button", kQuestion, [] { headless::Key(VK_RETURN); }, IDYES},
        {"Tab and Return take No", kQuestion,
         [] {
             headless::Key(VK_TAB);
             headless::Key(VK_RETURN);
         },
         IDNO},
        {"Tab twice comes back to Yes", kQuestion,
         [] {
             headless::Key(VK_TAB);
             headless::Key(VK_TAB);
             headless::Key(VK_RETURN);
         },
         IDYES},
        {"y", kQuestion, [] { headless::Key('Y'); }, IDYES},
        {"N", kQuestion, [] { headless::Type("N"); }, IDNO},
        {"Escape does not answer a yes/no box", kQuestion,
         [] {
             headless::Key(VK_ESCAPE);
             headless::Key('A');  // no answer either
             headless::Key('N');
         },
         IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Install();
        c.script();
        EXPECT_EQ(MessageBox(nullptr, "WANT TO PLAY AGAIN ?", "ZORVEL'S GAME", c.style), c.answer);
        ASSERT_EQ(headless::MessageBoxes().size(), 1u);
        const auto& record = headless::MessageBoxes()[0];
        EXPECT_EQ(record.text, "WANT TO PLAY AGAIN ?");
        EXPECT_EQ(record.caption, "ZORVEL'S GAME");
        EXPECT_EQ(record.style, c.style);
        EXPECT_EQ(record.answer, c.answer);
        EXPECT_FALSE(record.ownerShown);
    }
}

// A box that opens while another waits is recorded after it and answered first; each record
// keeps its own box's answer.
TEST(MessageBoxAnswers, AnInnerBoxKeepsItsAnswerApartFromTheOuter) {
    headless::Install();
    size_t recordedWhileWaiting = 0;
    int outerAnswerWhileWaiting = -1;
    int innerAnswer = 0;
    bool opened = false;
    headless::SetScriptDryHandler([&] {
        if (opened) {
            return;
        }
        opened = true;
        recordedWhileWaiting = headless::MessageBoxes().size();
        outerAnswerWhileWaiting = headless::MessageBoxes()[0].answer;
        headless::Key(VK_RETURN);
        innerAnswer = MessageBox(nullptr, "INNER", "SECOND", MB_OK);
        headless::Key('N');
    });
    EXPECT_EQ(MessageBox(nullptr, "OUTER", "FIRST", kQuestion), IDNO);
    EXPECT_EQ(recordedWhileWaiting, 1u);
    EXPECT_EQ(outerAnswerWhileWaiting, 0) << "no answer while the box is open";
    EXPECT_EQ(innerAnswer, IDOK);
    ASSERT_EQ(headless::MessageBoxes().size(), 2u);
    EXPECT_EQ(headless::MessageBoxes()[0].caption, "FIRST");
    EXPECT_EQ(headless::MessageBoxes()[0].answer, IDNO);
    EXPECT_EQ(headless::MessageBoxes()[1].caption, "SECOND");
    EXPECT_EQ(headless::MessageBoxes()[1].answer, IDOK);
}

// Where the box's buttons are: scanned from the screen, the first black frame pixels of the
// button row.
TEST(MessageBoxAnswers, TheMouseClicksAButton) {
    headless::Install();
    TRect box;
    headless::SetScriptDryHandler([&] {
        // The box is centred; find its grey face along the middle row, then the buttons near its
        // bottom: a black outline on the grey face.
        int y = 240;
        int left = 0;
        while (left < 640 && headless::ScreenPixel(left, y) != 0x000000u) {
            ++left;
        }
        int bottom = y;
        while (bottom < 480 && headless::ScreenPixel(320, bottom + 1) != 0x008080u) {
            ++bottom;
        }
        // Buttons sit 12 pixels above the bottom frame (4): their middle row.
        int row = bottom - 4 - 12 - 11;
        std::vector<int> edges;
        for (int x = left + 1; x < 640 - left; ++x) {
            if (headless::ScreenPixel(x, row) == 0x000000u &&
                headless::ScreenPixel(x - 1, row) == 0xC0C0C0u) {
                edges.push_back(x);
            }
        }
        ASSERT_GE(edges.size(), 2u);
        headless::ScreenClick(edges.back() + 20, row);  // the second button: No
    });
    EXPECT_EQ(MessageBox(nullptr, "REALLY WANT TO QUIT ?", "Kelvane", kQuestion), IDNO);
    EXPECT_FALSE(headless::ScriptRanDry());
}

TEST(MessageBoxAnswers, ARunningDryScriptAnswersNo) {
    headless::Install();
    EXPECT_EQ(MessageBox(nullptr, "?", "Q", kQuestion), IDNO);
    EXPECT_TRUE(headless::ScriptRanDry());
    // Later boxes of the failed run answer at once.
    EXPECT_EQ(MessageBox(nullptr, "!", "E", MB_OK), IDOK);
}

TEST(MessageBoxLook, CentredGreyBoxWithCaptionWrappedTextAndIcon) {
    headless::Install();
    uint32_t centre = 0, corner = 0, desktop = 0;
    int width = 0, height = 0;
    std::string longText;
    for (int i = 0; i < 30; ++i) {
        longText += "word ";
    }
    int shortHeight = 0;
    for (const std::string& text : {std::string("Short."), longText}) {
        headless::SetScriptDryHandler([&] {
            // Measure the box: scan from the screen's centre to its frame.
            int x0 = 320, x1 = 320, y0 = 240, y1 = 240;
            while (headless::ScreenPixel(x0 - 1, 240) != 0x008080u)
                --x0;
            while (headless::ScreenPixel(x1 + 1, 240) != 0x008080u)
                ++x1;
            while (headless::ScreenPixel(x0 + 1, y0 - 1) != 0x008080u)
                --y0;
            while (headless::ScreenPixel(x0 + 1, y1 + 1) != 0x008080u)
                ++y1;
            width = x1 - x0 + 1;
            height = y1 - y0 + 1;
            corner = headless::ScreenPixel(x0, 240);                      // the black outer frame
            centre = headless::ScreenPixel(x0 + 4 + 18 + 3, y0 + 4 + 2);  // the caption bar
            desktop = headless::ScreenPixel(x0 - 1, y0);
            // The question icon: a white disc with a black rim left of the text.
            EXPECT_EQ(headless::ScreenPixel(x0 + 4 + 12 + 16, y0 + 4 + 19 + 12 + 16 - 14),
                      0xFFFFFFu);
            EXPECT_EQ(headless::ScreenPixel(x0 + 4 + 12 + 16, y0 + 4 + 19 + 12 + 1), 0x000000u);
            EXPECT_EQ(x0, (640 - width) / 2) << "centred";
            headless::Key(VK_RETURN);
        });
        MessageBox(nullptr, text.c_str(), "ERROR", kQuestion);
        EXPECT_EQ(corner, 0x000000u);
        EXPECT_EQ(centre, 0x000080u) << "caption bar";
        EXPECT_EQ(desktop, 0x008080u) << "the desktop around the box";
        EXPECT_LE(width, 640 * 5 / 8 + 100) << "long text is wrapped, not one wide line";
        if (shortHeight == 0) {
            shortHeight = height;
        } else {
            EXPECT_GT(height, shortHeight) << "wrapped lines make the box taller";
        }
    }
}

// Only the box on top looks active: a box under another shows a white caption bar with black
// text, and its own dark blue bar again once the one over it has gone.
TEST(MessageBoxLook, ABoxUnderAnotherShowsAnInactiveCaption) {
    headless::Install();
    std::string tall;
    for (int i = 0; i < 40; ++i) {
        tall += "word ";
    }
    int stage = 0;
    int x0 = 320, y0 = 240;
    uint32_t outerWhileCovered = 0, outerAfter = 0;
    int outerTextWhileCovered = 0;
    bool innerActive = false;
    headless::SetScriptDryHandler([&] {
        if (stage == 0) {
            stage = 1;
            while (headless::ScreenPixel(x0 - 1, 240) != 0x008080u)
                --x0;
            while (headless::ScreenPixel(x0 + 1, y0 - 1) != 0x008080u)
                --y0;
            EXPECT_EQ(headless::ScreenPixel(x0 + 25, y0 + 6), 0x000080u) << "alone: active";
            EXPECT_EQ(MessageBox(nullptr, "Short.", "SECOND", MB_OK), IDOK);
            outerAfter = headless::ScreenPixel(x0 + 25, y0 + 6);
            headless::Key('N');
        } else if (stage == 1) {
            stage = 2;
            outerWhileCovered = headless::ScreenPixel(x0 + 25, y0 + 6);
            // The outer caption "FIRST" is centred on its bar: its ink is black now (the rows of
            // the bar's text, above the black line under the bar).
            for (int x = 320 - 20; x < 320 + 20; ++x) {
                for (int y = y0 + 6; y < y0 + 18; ++y) {
                    if (headless::ScreenPixel(x, y) == 0x000000u) {
                        ++outerTextWhileCovered;
                    }
                }
            }
            // The inner box, lower on the screen, has the dark blue bar.
            for (int y = y0 + 30; y < 240; ++y) {
                innerActive = innerActive || headless::ScreenPixel(320, y) == 0x000080u;
            }
            headless::Key(VK_RETURN);
        }
    });
    EXPECT_EQ(MessageBox(nullptr, tall.c_str(), "FIRST", kQuestion), IDNO);
    EXPECT_EQ(stage, 2);
    EXPECT_EQ(outerWhileCovered, 0xFFFFFFu) << "covered: the inactive bar";
    EXPECT_GT(outerTextWhileCovered, 20) << "covered: black caption text";
    EXPECT_TRUE(innerActive) << "the box on top keeps the active bar";
    EXPECT_EQ(outerAfter, 0x000080u) << "on top again: active";
}

TEST(MessageBoxModal, BeforeTheMainWindowIsShownItAppearsOnTheDesktop) {
    headless::Install();
    headless::Key(VK_RETURN);  // answers the box from the constructor
    headless::CloseRequest();
    bool mainShownDuring = true;
    struct Window : TestWindow {
        Window() { MessageBox(GetHandle(), "squish.wav", "FILE ERROR", MB_ICONEXCLAMATION); }
    };
    struct App : TApplication {
        void InitMainWindow() override { SetMainWindow(new Window); }
    } app;
    headless::SetScriptDryHandler(nullptr);
    (void)mainShownDuring;
    EXPECT_EQ(app.Run(), 0);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_FALSE(headless::MessageBoxes()[0].ownerShown);
    EXPECT_EQ(headless::MessageBoxes()[0].answer, IDOK);
    EXPECT_NE(headless::MessageBoxes()[0].owner, nullptr);
}

TEST(MessageBoxModal, DesktopShowsWhileTheBoxWaitsBeforeTheWindow) {
    headless::Install();
    uint32_t captionRow = 0, client = 0;
    headless::SetScriptDryHandler([&] {
        captionRow = headless::ScreenPixel(2, 2);
        client = headless::ScreenPixel(2, 100);
        headless::Key(VK_RETURN);
    });
    TestWindow window;  // made, never shown
    MessageBox(window.GetHandle(), "text", "FILE ERROR", MB_OK);
    EXPECT_EQ(captionRow, 0x008080u) << "no caption bar of the main window yet";
    EXPECT_EQ(client, 0x008080u);
}

TEST(MessageBoxModal, OwnerPaintsDuringTheBoxButGetsNoInputAndNoIdle) {
    headless::Install();
    headless::IdleUntil(headless::Ticks() + 5);
    headless::Key('M');           // opens the box from the key handler
    headless::Expose();           // repaints the main window under the box
    headless::Key('A');           // the box's: no answer, not the window's
    headless::LeftClick(5, 400);  // outside the box: swallowed
    headless::IdleUntil(headless::Ticks() + 500);
    headless::Key(VK_RETURN);  // answers
    headless::IdleUntil(headless::Ticks() + 600);
    headless::CloseRequest();
    bool boxOpen = false;
    int idleDuringBox = 0;
    int paintsDuringBox = 0;
    std::vector<std::string> logDuringBox;
    int answer = 0;
    TestApp app([&](TestWindow& w) {
        w.idle = [&](long) {
            idleDuringBox += boxOpen;
            return true;
        };
        w.onPaint = [&](TestWindow&) { paintsDuringBox += boxOpen; };
        w.onKey = [&](TestWindow& self, UINT key) {
            if (key == 'M') {
                size_t before = self.log.size();
                boxOpen = true;
                answer = MessageBox(self.GetHandle(), "text", "caption", MB_OK);
                boxOpen = false;
                logDuringBox.assign(self.log.begin() + before, self.log.end());
            }
        };
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(idleDuringBox, 0);
    EXPECT_EQ(paintsDuringBox, 1);
    std::vector<std::string> expected = {"paint"};
    EXPECT_EQ(logDuringBox, expected) << "only the repaint reached the window";
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_TRUE(headless::MessageBoxes()[0].ownerShown);
    // The character of 'M' went where its key went, into the closed box's time: it is dropped,
    // and so is the Return's character the box took. The idle calls resume after the box.
    const auto& log = app.window->log;
    EXPECT_EQ(std::find(log.begin(), log.end(), "char 6d"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "char 0d"), log.end());
    auto m = std::find(log.begin(), log.end(), "key 4d");
    ASSERT_NE(m, log.end());
    EXPECT_NE(std::find(m, log.end(), "idle"), log.end());
}

TEST(MessageBoxModal, ADryScriptInsideABoxEndsTheRun) {
    headless::Install();
    headless::Key('M');
    int answer = 0;
    TestApp app([&](TestWindow& w) {
        w.onKey = [&](TestWindow& self, UINT) {
            answer = MessageBox(self.GetHandle(), "again?", "Q", kQuestion);
        };
    });
    EXPECT_EQ(app.Run(), -1);
    EXPECT_EQ(answer, IDNO);
    EXPECT_TRUE(headless::ScriptRanDry());
}

}  // namespace
