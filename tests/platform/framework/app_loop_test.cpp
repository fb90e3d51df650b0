// The application, its message loop, the idle hook, painting and input routing, run whole on the
// headless device.
#include <gtest/gtest.h>

#include <algorithm>

#include "test_app.h"

namespace {

// Returns a position counted from the start of the log even when the search starts later, so
// results of different calls can be compared directly. A missing entry gives -1. The caller must
// keep `from` within 0 and the log's size, since it is added to the begin iterator unchecked.
int IndexOf(const std::vector<std::string>& log, const std::string& entry, int from = 0) {
    auto it = std::find(log.begin() + from, log.end(), entry);
    return it == log.end() ? -1 : static_cast<int>(it - log.begin());
}

// Matches whole entries, so counting "paint" leaves out "paint(erase)". The painting tests rely on
// this to tell the two kinds of repaint apart.
int Count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

TEST(MessageLoop, IdleComesBeforeTheFirstMessageAndWheneverTheQueueIsEmpty) {
    headless::Install();
    headless::Key('A');
    // IdleUntil takes an absolute tick, not a duration, and the script is built before the run
    // starts, so the wait ends 50 ticks after the time read here.
    headless::IdleUntil(headless::Ticks() + 50);
    headless::Key('B');
    headless::CloseRequest();
    TestApp app;
    EXPECT_EQ(app.Run(), 0);
    const auto& log = app.window->log;
    // An assertion rather than an expectation, because the fixed indexes below would read past the
    // end of a shorter log.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "idle");
    EXPECT_EQ(log[1], "paint(erase)") << "the first paint follows the first idle call";
    // Keys are logged as hexadecimal virtual key codes: 'A' is 41 and 'B' is 42.
    int keyA = IndexOf(log, "key 41");
    int keyB = IndexOf(log, "key 42");
    // Being above 0 also rules out the -1 of a key that never arrived, which would otherwise be
    // used as an index in the loop below.
    ASSERT_GT(keyA, 0);
    ASSERT_GT(keyB, keyA);
    // While the script waits for the clock the loop keeps calling the idle hook (it returns
    // true), so there are many idle calls between the two keys.
    int idleBetween = 0;
    for (int i = keyA; i < keyB; ++i) {
        idleBetween += log[i] == "idle";
    }
    EXPECT_GE(idleBetween, 10);
    // Shows that the queued close request ended the run, not a script that had nothing left to
    // deliver.
    EXPECT_FALSE(headless::ScriptRanDry());
}

TEST(MessageLoop, IdleReturningFalseWaitsForTheNextMessage) {
    headless::Install();
    headless::Key('A');
    // The wait is long on purpose. A loop that kept calling the hook would log many idle entries
    // in these 1000 ticks, so the exact count of one below proves that it blocked instead.
    headless::IdleUntil(headless::Ticks() + 1000);
    headless::Key('B');
    headless::CloseRequest();
    TestApp app([](TestWindow& w) { w.idle = [](long) { return false; }; });
    EXPECT_EQ(app.Run(), 0);
    const auto& log = app.window->log;
    int keyA = IndexOf(log, "key 41");
    int keyB = IndexOf(log, "key 42");
    ASSERT_GT(keyB, keyA);
    int idleBetween = 0;
    for (int i = keyA; i < keyB; ++i) {
        idleBetween += log[i] == "idle";
    }
    EXPECT_EQ(idleBetween, 1) << "one idle call when the queue ran empty, then a wait";
}

// With the clock frozen between yields, the gap between two recorded idle ticks is exactly what
// the loop yielded. The wait lasts 40 ticks and a yield may take at most 2, so at least 40 / 2 =
// 20 idle calls must be seen.
TEST(MessageLoop, IdleYieldsAtMostTwoMillisecondsBetweenCalls) {
    headless::Options options;
    options.tickStep = 0;  // only the loop's yields move the clock
    headless::Install(options);
    uint32_t start = headless::Ticks();
    headless::IdleUntil(start + 40);
    headless::CloseRequest();
    TestApp app;
    EXPECT_EQ(app.Run(), 0);
    const auto& ticks = app.window->idleTicks;
    ASSERT_GE(ticks.size(), 20u);
    // Starts at 1 because each entry is compared with the one before it.
    for (size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_LE(ticks[i] - ticks[i - 1], 2u) << "between idle calls " << i - 1 << " and " << i;
    }
    EXPECT_GE(headless::Ticks() - start, 40u);
}

TEST(MessageLoop, IdleCountRestartsAfterMessages) {
    headless::Install();
    headless::IdleUntil(headless::Ticks() + 20);
    headless::Key('A');
    headless::IdleUntil(headless::Ticks() + 60);
    headless::CloseRequest();
    // Declared ahead of the application because the idle hook keeps a reference to it for the
    // whole run.
    std::vector<long> counts;
    TestApp app([&](TestWindow& w) {
        w.idle = [&](long count) {
            counts.push_back(count);
            return true;
        };
    });
    EXPECT_EQ(app.Run(), 0);
    ASSERT_GE(counts.size(), 3u);
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[1], 0) << "the first paint was handled after the first call";
    // The expected start is 0, 0, 1: the first call, the restart caused by the first paint, then
    // the second idle call in a row. The search for a further 0 therefore skips these three
    // entries, or it would find one of the early zeros and prove nothing.
    EXPECT_EQ(counts[2], 1);
    // After the key the count starts again from 0.
    auto restart = std::find(counts.begin() + 3, counts.end(), 0);
    EXPECT_NE(restart, counts.end());
}

// Each paint leaves a black pixel at x equal to its number, so the pixels that survive tell which
// paints were erased. Paint 1 is the first show, paint 2 answers the two plain requests of 'N',
// and paint 3 answers 'E' and wipes pixels 1 and 2 before drawing its own.
TEST(Painting, OneRequestGivesOnePaintOfTheWholeClientAndErasingFillsWhite) {
    headless::Install();
    // Input comes before repaints, so the steps are spaced by idle time.
    headless::IdleUntil(headless::Ticks() + 5);
    headless::Key('N');  // two requests without erasing
    headless::IdleUntil(headless::Ticks() + 10);
    headless::Key('E');  // a request with erasing
    headless::IdleUntil(headless::Ticks() + 15);
    headless::CloseRequest();
    int paints = 0;
    TestApp app([&](TestWindow& w) {
        w.onPaint = [&](TestWindow& self) {
            ++paints;
            PutPixel(self.GetHandle(), paints, 0, 0x000000);  // one more black pixel each paint
        };
        w.onKey = [](TestWindow& self, UINT key) {
            if (key == 'N') {
                self.Invalidate(false);
                // The same request made through the Windows call instead of the window's method;
                // both must merge into a single paint.
                InvalidateRect(self.GetHandle(), nullptr, FALSE);
            } else if (key == 'E') {
                self.Invalidate(true);
            }
        };
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(paints, 3) << "first paint, one for the two plain requests, one for the erasing";
    EXPECT_EQ(headless::PaintCount(), 3);
    const auto& log = app.window->log;
    // The two erasing paints are the first one and the one asked for by 'E'; the merged pair of
    // 'N' accounts for the single plain one.
    EXPECT_EQ(Count(log, "paint(erase)"), 2);
    EXPECT_EQ(Count(log, "paint"), 1);
    // After the erasing paint only its own pixel is black.
    EXPECT_EQ(headless::ClientPixel(1, 0), 0xFFFFFFu);
    EXPECT_EQ(headless::ClientPixel(2, 0), 0xFFFFFFu);
    EXPECT_EQ(headless::ClientPixel(3, 0), 0x000000u);
}

TEST(Painting, APlainRequestKeepsWhatWasDrawn) {
    headless::Install();
    headless::IdleUntil(headless::Ticks() + 5);
    headless::Key('N');
    headless::IdleUntil(headless::Ticks() + 10);
    headless::CloseRequest();
    int paints = 0;
    TestApp app([&](TestWindow& w) {
        w.onPaint = [&](TestWindow& self) {
            ++paints;
            // The first paint draws at x 10 and the second at x 20, so finding both pixels
            // afterwards shows that the second paint did not erase the first.
            PutPixel(self.GetHandle(), 10 * paints, 5, 0x123456);
        };
        w.onKey = [](TestWindow& self, UINT) { self.Invalidate(false); };
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(headless::ClientPixel(10, 5), 0x123456u);
    EXPECT_EQ(headless::ClientPixel(20, 5), 0x123456u);
    // A pixel that neither paint touched still has the white background.
    EXPECT_EQ(headless::ClientPixel(15, 5), 0xFFFFFFu);
}

TEST(Painting, ExposureAsksForAFullRepaint) {
    headless::Install();
    headless::IdleUntil(headless::Ticks() + 5);
    headless::Expose();
    headless::Expose();  // repaints come before the next input: one paint each
    headless::IdleUntil(headless::Ticks() + 10);
    headless::Expose();
    headless::IdleUntil(headless::Ticks() + 15);
    headless::CloseRequest();
    TestApp app;
    EXPECT_EQ(app.Run(), 0);
    // The first paint plus one for each of the three exposures. The first is logged as erasing,
    // which is why the plain count below is 3.
    EXPECT_EQ(headless::PaintCount(), 4);
    EXPECT_EQ(Count(app.window->log, "paint"), 3) << "exposure repaints without erasing";
}

TEST(Screen, MetricsAndTheMaximisedClientArea) {
    struct Mode {
        int width, height;
    };
    for (Mode mode : {Mode{640, 480}, Mode{800, 600}, Mode{1024, 768}, Mode{700, 500}}) {
        SCOPED_TRACE(std::to_string(mode.width) + "x" + std::to_string(mode.height));
        headless::Options options;
        options.screenWidth = mode.width;
        options.screenHeight = mode.height;
        // Installed again for each mode, so that the metrics and the window start from this screen
        // size.
        headless::Install(options);
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), mode.width);
        EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), mode.height);
        EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), mode.width);
        // The reported full-screen height is one row less than the real client height checked
        // below. On a 640x480 screen the metric is 460 while the surface has 461 rows.
        EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), mode.height - 20);
        headless::CloseRequest();
        TestApp app([](TestWindow& w) {
            w.onPaint = [](TestWindow& self) {
                platform::Surface* s = platform::WindowSurface(self.GetHandle());
                PutPixel(self.GetHandle(), 0, 0, 0xFF0000);
                // The corner is found from the surface's own size here and from the screen size
                // after the run, so the two must agree for the colour to be found.
                PutPixel(self.GetHandle(), s->width - 1, s->height - 1, 0x00FF00);
            };
        });
        EXPECT_EQ(app.Run(), 0);
        platform::Surface* surface = platform::WindowSurface(app.window->GetHandle());
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->width, mode.width);
        EXPECT_EQ(surface->height, mode.height - 19);
        // The client area starts at screen row 19 and reaches the bottom of the screen.
        EXPECT_EQ(headless::ClientPixel(0, 0), 0xFF0000u);
        // With 480 screen rows the client has 461, numbered 0 to 460, so its last row is 480 - 20
        // = 460.
        EXPECT_EQ(headless::ClientPixel(mode.width - 1, mode.height - 20), 0x00FF00u);
    }
}

TEST(Screen, TheClientAreaLiesAtScreenRow19) {
    headless::Install();
    headless::Key('X');
    headless::CloseRequest();
    uint32_t client = 0, screen = 0, above = 0;
    TestApp app([&](TestWindow& w) {
        w.onPaint = [](TestWindow& self) { PutPixel(self.GetHandle(), 7, 0, 0xABCDEF); };
        // The pixels are sampled while the window is still open and after the first paint has
        // drawn its mark. Client row 0 and screen row 19 must show the same pixel, and screen row
        // 18 must not.
        w.onKey = [&](TestWindow&, UINT) {
            client = headless::ClientPixel(7, 0);
            screen = headless::ScreenPixel(7, 19);
            above = headless::ScreenPixel(7, 18);
        };
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(client, 0xABCDEFu);
    EXPECT_EQ(screen, 0xABCDEFu);
    EXPECT_NE(above, 0xABCDEFu);
}

TEST(Input, MouseMessagesReachTheirHandlersInClientCoordinates) {
    headless::Install();
    headless::MouseMove(12, 34);
    headless::LeftClick(100, 200);
    headless::LeftDoubleClick(5, 6);
    headless::RightDown(7, 8);
    headless::ScreenClick(50, 69);  // screen row 69 is client row 50
    headless::CloseRequest();
    TestApp app;
    EXPECT_EQ(app.Run(), 0);
    std::vector<std::string> mouse;
    for (const auto& entry : app.window->log) {
        // Finding the prefix at position 0 is a starts-with test; it drops the idle and paint
        // entries mixed in with the mouse ones.
        if (entry.rfind("mouse", 0) == 0) {
            mouse.push_back(entry);
        }
    }
    // The codes are 0200 for a move, 0201 and 0202 for left down and up, 0203 for a double click
    // and 0204 for right down. A double click arrives as down, up, double click, up: the second
    // press takes the place of a second 0201.
    std::vector<std::string> expected = {
        "mouse 0200 12,34", "mouse 0201 100,200", "mouse 0202 100,200", "mouse 0201 5,6",
        "mouse 0202 5,6",   "mouse 0203 5,6",     "mouse 0202 5,6",     "mouse 0204 7,8",
        "mouse 0201 50,50", "mouse 0202 50,50",
    };
    EXPECT_EQ(mouse, expected);
    // The button state rides along: down reports MK_LBUTTON, up does not.
    const auto& r = app.window->received;
    auto down = std::find_if(r.begin(), r.end(),
                             [](const Received& m) { return m.message == WM_LBUTTONDOWN; });
    ASSERT_NE(down, r.end());
    // Masked so that other modifier bits in the same value cannot affect the result.
    EXPECT_EQ(down->modKeys & MK_LBUTTON, MK_LBUTTON);
    auto up = std::find_if(r.begin(), r.end(),
                           [](const Received& m) { return m.message == WM_LBUTTONUP; });
    ASSERT_NE(up, r.end());
    EXPECT_EQ(up->modKeys & MK_LBUTTON, 0u);
}

TEST(Closing, TheSystemCloseAsksCanCloseAndEndsTheRun) {
    headless::Install();
    headless::CloseRequest();  // refused
    headless::Key('A');
    headless::CloseRequest();  // allowed after the key
    TestApp app([](TestWindow& w) {
        w.allowClose = false;
        w.onKey = [](TestWindow& self, UINT) { self.allowClose = true; };
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_NE(IndexOf(app.window->log, "key 41"), -1) << "the refused close kept the window";
    // Nothing is left in the queue, so the run went on past the refused close and ended on the
    // second one.
    EXPECT_EQ(headless::PendingInput(), 0u);
}

TEST(Closing, CloseWindowFromAPaintEndsTheLoop) {
    headless::Install();
    headless::IdleUntil(headless::Ticks() + 5);
    headless::Key('A');
    TestApp app([](TestWindow& w) {
        w.onKey = [](TestWindow& self, UINT) { self.Invalidate(true); };
        w.onPaint = [](TestWindow& self) {
            // At the first paint the log holds no more than the idle call and the paint itself, so
            // the window stays open. The key and the repaint it requests make the log longer, and
            // that later paint closes the window. No close request is queued, so this call is what
            // ends the run.
            if (self.log.size() > 2) {
                self.CloseWindow(0);
            }
        };
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(headless::ScriptRanDry());
}

TEST(Script, RunningDryEndsTheRunWithAFailure) {
    headless::Install();
    headless::Key('A');
    TestApp app;
    // No close request is queued, so the loop runs out of input once the key is handled. The
    // result of -1 sets this apart from the 0 of a normal close.
    EXPECT_EQ(app.Run(), -1);
    EXPECT_TRUE(headless::ScriptRanDry());
    EXPECT_NE(IndexOf(app.window->log, "key 41"), -1);
}

TEST(Script, TheDryHandlerCanQueueMoreInput) {
    headless::Install();
    int calls = 0;
    // The run continues as long as the handler queues something. The first call adds a key, the
    // second a close, so the script counts as not having run dry although its queue was empty
    // twice.
    headless::SetScriptDryHandler([&] {
        ++calls;
        if (calls == 1) {
            headless::Key('Z');
        } else if (calls == 2) {
            headless::CloseRequest();
        }
    });
    TestApp app;
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(calls, 2);
    EXPECT_NE(IndexOf(app.window->log, "key 5a"), -1);
    EXPECT_FALSE(headless::ScriptRanDry());
}

// A read returns the current tick and then steps the clock, so three reads from 0xFFFFFFFE give
// 0xFFFFFFFE, 0xFFFFFFFF and 0, leaving the clock at 1. Advancing 0xFFFFFFF0 by 0x20 likewise
// drops the carry and gives 0x10.
TEST(Clock, VirtualClockStepsPerReadAndWrapsAt32Bits) {
    headless::Options options;
    options.startTick = 0xFFFFFFFEu;
    options.tickStep = 1;
    headless::Install(options);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFFEu);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFFFu);
    EXPECT_EQ(GetTickCount(), 0u);
    EXPECT_EQ(headless::Ticks(), 1u) << "reading Ticks does not advance the clock";
    EXPECT_EQ(headless::Ticks(), 1u);
    headless::SetTicks(0xFFFFFFF0u);
    headless::AdvanceTicks(0x20);
    EXPECT_EQ(headless::Ticks(), 0x10u);
}

TEST(Clock, IdleWaitsAndTimedEventsCrossTheWrap) {
    headless::Options options;
    options.startTick = 0xFFFFFF00u;
    headless::Install(options);
    // From 0xFFFFFF00 this is a wait of 0x140 ticks. Comparing the two values as plain unsigned
    // numbers would take the target for already past.
    headless::IdleUntil(0x40);   // across the wrap
    headless::Key('A', 0x1000);  // moves the clock forward when delivered
    headless::Key('B', 0x10);    // never back
    headless::CloseRequest();
    std::vector<uint32_t> at;
    TestApp app([&](TestWindow& w) {
        w.onKey = [&](TestWindow&, UINT) { at.push_back(headless::Ticks()); };
    });
    EXPECT_EQ(app.Run(), 0);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_GE(at[0], 0x1000u);
    // The small margin leaves room for clock reads between the delivery of the key and the
    // handler, as each may step the clock.
    EXPECT_LT(at[0], 0x1010u);
    EXPECT_GE(at[1], at[0]);
}

// Reads do not move this clock, so the 32 ticks come from the two held frames, 16 each. The call
// with false holds nothing and adds no time.
TEST(Clock, PresentFrameHoldsOneDisplayFrameOnTheVirtualClock) {
    headless::Options options;
    options.tickStep = 0;
    headless::Install(options);
    uint32_t before = headless::Ticks();
    PresentFrame(false);
    EXPECT_EQ(headless::FramesHeld(), 0);
    PresentFrame(true);
    PresentFrame(true);
    EXPECT_EQ(headless::FramesHeld(), 2);
    EXPECT_EQ(headless::Ticks() - before, 32u);
}

TEST(Captions, EveryCaptionOfTheMainWindowIsRecordedInOrder) {
    headless::Install();
    headless::Key('A');
    headless::Key('B');
    headless::CloseRequest();
    TestApp app([](TestWindow& w) {
        w.onKey = [](TestWindow& self, UINT key) {
            // Each caption is set twice in a row, yet the expected list has it once: setting the
            // caption that is already shown adds no entry.
            self.SetCaption(key == 'A' ? "First" : "Second");
            self.SetCaption(key == 'A' ? "First" : "Second");
        };
    });
    EXPECT_EQ(app.Run(), 0);
    std::vector<std::string> expected = {"Test frame", "First", "Second"};
    EXPECT_EQ(headless::Captions(), expected);
    EXPECT_STREQ(app.window->GetCaption(), "Second");
}

TEST(ShowCommand, MinimisedStaysMinimisedAndIsNotPainted) {
    headless::Install();
    headless::Key('A');
    headless::CloseRequest();
    TestApp app;
    // Must be set before Run, which shows the window with this command.
    app.nCmdShow = SW_SHOWMINIMIZED;
    // The close request still gets through to a minimised window and ends the run normally,
    // although the key queued before it is dropped.
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(headless::PaintCount(), 0);
    EXPECT_EQ(IndexOf(app.window->log, "key 41"), -1) << "a minimised window gets no keys";
}

}  // namespace
