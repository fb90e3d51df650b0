// The real window on a desktop with a window manager (openbox, run by with_window_manager.sh at
// several desktop sizes): it opens maximised with the screen mode whose client fits, the framed
// window stays on the desktop, the view fills it scaled with its aspect kept and one-pixel lines
// kept, mouse positions map back exactly, F11 and Alt+Enter switch to a borderless full screen
// and back without the game seeing them, and a window smaller than the view loses no line. The
// window's class is the desktop entry's name, and the window cannot be made smaller than half the
// view each way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "platform/framework/test_app.h"
#include "platform/sdl/sdl_device.h"
#include "x_window_facts.h"

namespace {

// The view's pattern: white with black one-pixel lines across and down every 9 pixels.
constexpr int kPeriod = 9;
constexpr int kFirstLine = 4;

bool OnLine(int at) {
    return at % kPeriod == kFirstLine;
}

void PaintPattern(TestWindow& window) {
    platform::Surface* surface = platform::WindowSurface(window.GetHandle());
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < surface->height; ++y) {
        for (int x = 0; x < surface->width; ++x) {
            surface->At(x, y) = OnLine(x) || OnLine(y) ? 0x000000 : 0xFFFFFF;
        }
    }
    platform::ViewChanged();
}

struct Desktop {
    int width, height;     // the X screen
    int screenW, screenH;  // the emulated screen mode expected
    int leastW, leastH;    // the least client size: half the mode's client, rounded up
};

Desktop ThisDesktop() {
    const char* size = std::getenv("KELVANE_DESKTOP");
    int w = 0, h = 0;
    if (size == nullptr || std::sscanf(size, "%dx%d", &w, &h) != 2) {
        return {0, 0, 0, 0, 0, 0};
    }
    // The maximised client under openbox's frame: the modes whose client (w x h-19) fits.
    struct Row {
        int w, h, screenW, screenH, leastW, leastH;
    };
    for (Row row : {Row{640, 480, 640, 480, 320, 231}, Row{800, 600, 800, 600, 400, 291},
                    Row{1024, 768, 1024, 768, 512, 375}, Row{1366, 768, 1024, 768, 512, 375},
                    Row{1920, 1080, 1024, 768, 512, 375}, Row{1280, 1024, 1024, 768, 512, 375}}) {
        if (row.w == w && row.h == h) {
            return {w, h, row.screenW, row.screenH, row.leastW, row.leastH};
        }
    }
    return {w, h, 0, 0, 0, 0};
}

// Where a view of vw x vh lies in a window of ww x wh: as large as fits, aspect kept, centred.
struct Placement {
    int x, y, w, h;
};
Placement Place(int vw, int vh, int ww, int wh) {
    Placement p{0, 0, ww, wh};
    if (static_cast<long>(ww) * vh > static_cast<long>(wh) * vw) {
        p.w = static_cast<int>(static_cast<long>(vw) * wh / vh);
    } else {
        p.h = static_cast<int>(static_cast<long>(vh) * ww / vw);
    }
    p.x = (ww - p.w) / 2;
    p.y = (wh - p.h) / 2;
    return p;
}

// Checks the window's picture of the pattern: black bars, every line of the view still darker
// than the white between lines, and the middle of each gap white.
bool PictureHolds(SDL_Window* window, int vw, int vh, std::string& why) {
    int ww = 0, wh = 0;
    std::vector<uint32_t> pixels = GrabWindow(window, ww, wh);
    if (pixels.empty()) {
        why = "the window cannot be read";
        return false;
    }
    const Placement p = Place(vw, vh, ww, wh);
    auto grey = [&](int x, int y) {
        return static_cast<int>(pixels[static_cast<size_t>(y) * ww + x] & 0xFF);
    };
    auto fail = [&](const std::string& text) {
        why = text + " (window " + std::to_string(ww) + "x" + std::to_string(wh) + ")";
        return false;
    };
    if (p.x > 0 && (grey(p.x / 2, wh / 2) != 0 || grey(ww - 1 - p.x / 2, wh / 2) != 0)) {
        return fail("the bars left and right are not black");
    }
    if (p.y > 0 && (grey(ww / 2, p.y / 2) != 0 || grey(ww / 2, wh - 1 - p.y / 2) != 0)) {
        return fail("the bars above and below are not black");
    }
    const double factor = static_cast<double>(p.w) / vw;
    // A line keeps at least half its weight in its darkest pixel, of a pixel at most.
    const int darkEnough = 255 - static_cast<int>(255 * std::min(factor, 1.0) * 0.45);
    // The window pixel at the middle of view position v along an axis.
    auto middle = [](int origin, int placed, int view, int v) {
        return origin + static_cast<int>((2L * v + 1) * placed / (2L * view));
    };
    for (int line = kFirstLine; line < std::max(vw, vh); line += kPeriod) {
        for (bool across : {true, false}) {
            const int length = across ? vh : vw;
            if (line >= length) {
                continue;
            }
            const int origin = across ? p.y : p.x;
            const int placed = across ? p.h : p.w;
            const int first = origin + static_cast<int>(static_cast<long>(line) * placed / length);
            const int last =
                origin +
                static_cast<int>((static_cast<long>(line + 1) * placed + length - 1) / length) - 1;
            // Looked at in the middle of a white gap of the other axis.
            const int gap = middle(across ? p.x : p.y, across ? p.w : p.h, across ? vw : vh,
                                   kFirstLine + kPeriod / 2 + 1);
            int darkest = 255;
            for (int at = first; at <= last; ++at) {
                darkest = std::min(darkest, across ? grey(gap, at) : grey(at, gap));
            }
            if (darkest > darkEnough) {
                return fail(std::string(across ? "row " : "column ") + std::to_string(line) +
                            " of the view is lost: its darkest pixel is " +
                            std::to_string(darkest));
            }
            const int white = middle(origin, placed, length, line + kPeriod / 2 + 1);
            if (line + kPeriod / 2 + 1 < length && white < origin + placed) {
                const int v = across ? grey(gap, white) : grey(white, gap);
                if (v < 250) {
                    return fail(std::string("the gap after ") + (across ? "row " : "column ") +
                                std::to_string(line) + " is not white: " + std::to_string(v));
                }
            }
        }
    }
    return true;
}

// Real key presses through the X server, to the window given the focus first.
bool Key(SDL_Window* window, const char* keys) {
    const std::string command = "xdotool windowactivate --sync " +
                                std::to_string(XWindowId(window)) + " key --clearmodifiers " + keys;
    return std::system(command.c_str()) == 0;
}

// A resize asked for from outside, as the player's drag of the window's edge asks the window
// manager.
bool ResizeFromOutside(SDL_Window* window, int width, int height) {
    const std::string command = "wmctrl -i -r " + std::to_string(XWindowId(window)) +
                                " -e 0,-1,-1," + std::to_string(width) + "," +
                                std::to_string(height);
    return std::system(command.c_str()) == 0;
}

struct Step {
    const char* what;
    std::function<bool(std::string&)> done;
};

TEST(SdlDesktop, MaximisedScaledCrisplyMappedBackAndFullscreenByKey) {
    const Desktop desktop = ThisDesktop();
    ASSERT_GT(desktop.screenW, 0) << "run by with_window_manager.sh at a desktop size of the table";
    ASSERT_TRUE(platform::StartSdlDevice());
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), desktop.screenW);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), desktop.screenH);
    const int vw = desktop.screenW;
    const int vh = desktop.screenH - 20 + 1;
    SDL_Window* window = platform::SdlWindow();
    XWindowFacts facts;
    XWindowFacts maximised;
    size_t logSeen = 0;
    auto seen = [&](TestWindow& w, const std::string& entry) {
        for (; logSeen < w.log.size(); ++logSeen) {
            if (w.log[logSeen] == entry) {
                ++logSeen;
                return true;
            }
        }
        return false;
    };
    TestApp* app = nullptr;
    auto mouseAt = [&](int viewX, int viewY) {
        return [&, viewX, viewY](std::string& why) {
            const Placement p = Place(vw, vh, maximised.width, maximised.height);
            // The middle of the view pixel, in the window.
            const int x = p.x + static_cast<int>((2L * viewX + 1) * p.w / (2L * vw));
            const int y = p.y + static_cast<int>((2L * viewY + 1) * p.h / (2L * vh));
            SDL_WarpMouseInWindow(window, x, y);
            why = "no mouse move at " + std::to_string(viewX) + "," + std::to_string(viewY);
            return seen(*app->window,
                        "mouse 0200 " + std::to_string(viewX) + "," + std::to_string(viewY));
        };
    };
    auto fullscreen = [&](bool wanted) {
        return [&, wanted](std::string& why) {
            if (!ReadWindowFacts(window, facts)) {
                why = "the window cannot be read";
                return false;
            }
            why = "full screen " + std::to_string(facts.fullscreen) + " at " +
                  std::to_string(facts.width) + "x" + std::to_string(facts.height);
            if (wanted) {
                return facts.fullscreen && facts.x == 0 && facts.y == 0 &&
                       facts.width == desktop.width && facts.height == desktop.height &&
                       PictureHolds(window, vw, vh, why);
            }
            return !facts.fullscreen && facts.maximised && facts.width == maximised.width &&
                   facts.height == maximised.height && PictureHolds(window, vw, vh, why);
        };
    };
    // Asks for the least size plus `beyond` each way (at least 1 x 1) and waits for `w` x `h`.
    bool asked = false;
    auto resizedTo = [&](int beyond, int w, int h) {
        return [&, beyond, w, h](std::string& why) {
            if (!asked) {
                asked = true;
                const int askW = beyond == -vw ? vw / 10 : desktop.leastW + beyond;
                const int askH = beyond == -vw ? vh / 10 : desktop.leastH + beyond;
                if (!ResizeFromOutside(window, askW, askH)) {
                    why = "wmctrl failed";
                    return false;
                }
            }
            if (!ReadWindowFacts(window, facts)) {
                why = "the window cannot be read";
                return false;
            }
            why = "the window is " + std::to_string(facts.width) + "x" +
                  std::to_string(facts.height) + ", not " + std::to_string(w) + "x" +
                  std::to_string(h);
            if (facts.width != w || facts.height != h) {
                return false;
            }
            asked = false;
            return PictureHolds(window, vw, vh, why);
        };
    };
    const Step steps[] = {
        {"the window opens maximised",
         [&](std::string& why) {
             if (!ReadWindowFacts(window, maximised) || !maximised.maximised) {
                 why = "not maximised";
                 return false;
             }
             int w = 0, h = 0;
             SDL_GetWindowSize(window, &w, &h);
             why = "SDL has not seen the maximised size yet";
             return w == maximised.width && h == maximised.height;
         }},
        {"the view fills it with its lines",
         [&](std::string& why) { return PictureHolds(window, vw, vh, why); }},
        {"the mouse maps to the view's corner", mouseAt(0, 0)},
        {"the mouse maps to the view's far corner", mouseAt(vw - 1, vh - 1)},
        {"the mouse maps inside", mouseAt(vw / 3 + 1, vh / 2 + 3)},
        {"F11 goes full screen", [&](std::string&) { return Key(window, "F11"); }},
        {"full screen", fullscreen(true)},
        {"Alt+Enter comes back", [&](std::string&) { return Key(window, "alt+Return"); }},
        {"maximised again", fullscreen(false)},
        {"Alt+Enter goes full screen", [&](std::string&) { return Key(window, "alt+Return"); }},
        {"full screen again", fullscreen(true)},
        {"F11 comes back", [&](std::string&) { return Key(window, "F11"); }},
        {"maximised at last", fullscreen(false)},
        {"restored to the client size, or as much of it as the desktop holds",
         [&](std::string& why) {
             SDL_RestoreWindow(window);
             if (!ReadWindowFacts(window, facts) || facts.maximised) {
                 why = "still maximised";
                 return false;
             }
             why =
                 "restored to " + std::to_string(facts.width) + "x" + std::to_string(facts.height);
             const int roomW = desktop.width - facts.frameLeft - facts.frameRight;
             const int roomH = desktop.height - facts.frameTop - facts.frameBottom;
             if (vw > roomW || vh > roomH) {
                 // The framed window fits the desktop, with the picture's aspect kept.
                 if (facts.width > roomW || facts.height > roomH ||
                     (facts.width != roomW && facts.height != roomH)) {
                     return false;
                 }
                 return PictureHolds(window, vw, vh, why);
             }
             if (facts.width != vw || facts.height != vh) {
                 return false;
             }
             int ww = 0, wh = 0;
             std::vector<uint32_t> pixels = GrabWindow(window, ww, wh);
             if (pixels.empty()) {
                 why = "the window cannot be read";
                 return false;
             }
             for (int y = 0; y < wh; ++y) {
                 for (int x = 0; x < ww; ++x) {
                     if ((pixels[static_cast<size_t>(y) * ww + x] & 0xFFFFFF) !=
                         (OnLine(x) || OnLine(y) ? 0u : 0xFFFFFFu)) {
                         why = "not one pixel a pixel at " + std::to_string(x) + "," +
                               std::to_string(y);
                         return false;
                     }
                 }
             }
             return true;
         }},
        {"made smaller than the view",
         [&](std::string& why) {
             SDL_SetWindowSize(window, vw * 3 / 5, vh * 3 / 5);
             if (!ReadWindowFacts(window, facts) || facts.width != vw * 3 / 5 ||
                 facts.height != vh * 3 / 5) {
                 why = "not resized";
                 return false;
             }
             return PictureHolds(window, vw, vh, why);
         }},
        {"the window's class is the desktop entry's name, its least size half the view",
         [&](std::string& why) {
             if (!ReadWindowFacts(window, facts)) {
                 why = "the window cannot be read";
                 return false;
             }
             why = "class " + facts.className + "/" + facts.classClass + ", least size " +
                   std::to_string(facts.minimumWidth) + "x" + std::to_string(facts.minimumHeight);
             return facts.className == "org.kelvane.Kelvane" &&
                    facts.classClass == "org.kelvane.Kelvane" &&
                    facts.minimumWidth == desktop.leastW && facts.minimumHeight == desktop.leastH;
         }},
        // At the least size, one pixel below it each way and one above: the window manager keeps
        // the window at the least size, or gives the size asked for above it.
        {"asked one pixel below the least size", resizedTo(-1, desktop.leastW, desktop.leastH)},
        {"asked for the least size", resizedTo(0, desktop.leastW, desktop.leastH)},
        {"asked one pixel above the least size",
         resizedTo(1, desktop.leastW + 1, desktop.leastH + 1)},
        {"asked for a tenth of the view", resizedTo(-vw, desktop.leastW, desktop.leastH)},
    };
    size_t step = 0;
    uint32_t stepStart = 0;
    std::string why;
    TestApp testApp([&](TestWindow& w) {
        w.SetCaption("Kelvane");
        w.onPaint = PaintPattern;
        w.idle = [&](long) {
            const uint32_t now = SDL_GetTicks();
            if (stepStart == 0) {
                stepStart = now;
            }
            if (step < std::size(steps)) {
                if (steps[step].done(why)) {
                    ++step;
                    stepStart = now;
                } else if (now - stepStart > 8000) {
                    ADD_FAILURE() << "step \"" << steps[step].what << "\": " << why;
                    step = std::size(steps);
                }
                SDL_Delay(10);
                return true;
            }
            w.CloseWindow(0);
            return false;
        };
    });
    app = &testApp;
    EXPECT_EQ(testApp.Run(), 0);
    // The framed, maximised window lies on the desktop, and its client holds the mode's client.
    EXPECT_GE(maximised.x - maximised.frameLeft, 0);
    EXPECT_GE(maximised.y - maximised.frameTop, 0);
    EXPECT_LE(maximised.x + maximised.width + maximised.frameRight, desktop.width);
    EXPECT_LE(maximised.y + maximised.height + maximised.frameBottom, desktop.height);
    EXPECT_GE(maximised.width, vw);
    EXPECT_GE(maximised.height, vh);
    // The switching keys never reached the game (Alt itself is not checked here).
    for (const std::string& entry : testApp.window->log) {
        EXPECT_NE(entry, "key 7a") << "F11 reached the game";
        EXPECT_NE(entry, "key 0d") << "Enter reached the game";
        EXPECT_NE(entry, "char 0d") << "Enter reached the game";
    }
    std::printf("desktop %dx%d: screen mode %dx%d, maximised client %dx%d, frame %d/%d/%d/%d\n",
                desktop.width, desktop.height, desktop.screenW, desktop.screenH, maximised.width,
                maximised.height, maximised.frameLeft, maximised.frameRight, maximised.frameTop,
                maximised.frameBottom);
    platform::StopSdlDevice();
}

}  // namespace
