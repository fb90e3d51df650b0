/*
 * Runs the game's main window on a headless device and measures what its dialogs draw and which
 * music commands they send. SetUp writes the sound files, then Start installs the device and
 * builds the window; from there queued steps supply the input whenever a modal loop runs dry. The
 * free functions turn dialog units into screen pixels for clicks and ink counts, and draw
 * reference text in memory to compare with.
 */
#include "dialog_fixture.h"

#include <filesystem>

#include "platform/core/core.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/multimedia/multimedia.h"
#include "sound/sound.h"
#include "support/game_device.h"
#include "support/sound_files.h"

// The files are written by bare name, so the folder has to be made first.
void DialogFixture::SetUp() {
    folder_ = std::make_unique<support::ScratchFolder>("dialogs");
    ASSERT_TRUE(folder_->Made());
    // 20 ms of silence for each effect, a one-note song for each song.
    const support::Bytes effect = support::SilentWav(11025, 20);
    ASSERT_TRUE(support::WriteBytes("squish.wav", effect));
    ASSERT_TRUE(support::WriteBytes("pop.wav", effect));
    for (const char* song : songFiles) {
        ASSERT_TRUE(support::WriteBytes(song, support::OneNoteMidi())) << song;
    }
}

void DialogFixture::TearDown() {
    // The window goes while its folder still exists. The handler holds `this`, so it must be
    // cleared before the fixture is gone.
    window_.reset();
    headless::SetScriptDryHandler(nullptr);
    folder_.reset();
}

void DialogFixture::Start(int screenWidth, int screenHeight) {
    support::InstallGameDevice(screenWidth, screenHeight);
    headless::SetScriptDryHandler([this] {
        if (!steps_.empty()) {
            // The step is taken off the queue before it runs, because it may queue more steps or
            // open another modal loop that comes back here for the next one.
            auto step = std::move(steps_.front());
            steps_.pop_front();
            step();
        }
    });
    window_ = std::make_unique<TMyWindow>(nullptr, "Kelvane");
    // The dialogs open after the message loop's first idle call has dealt with the music.
    musicStartPending = 0;
    // A failed assertion here leaves only Start; the test body goes on unless it checks for it.
    ASSERT_TRUE(headless::MessageBoxes().empty()) << "the fixture's effect files should load";
}

// `song` indexes `songFiles` directly, so it must be a valid index. The start tick is taken once
// the song has been started.
void DialogFixture::PlayAtStart(int16_t song, int16_t rotate) {
    currentSong = song;
    rotateSongs = rotate;
    ASSERT_TRUE(PlaySong(window_->GetHandle(), songFiles[song]));
    songStartTick = GetTickCount();
}

void DialogFixture::RemoveFile(const char* name) {
    // A file that is already absent is no error.
    std::filesystem::remove(folder_->Path() / name);
}

void DialogFixture::SavePicture(const std::string& name) {
    EXPECT_TRUE(headless::SaveScreenPng("/tmp/kelvane_" + name + ".png"));
}

TRect ControlRect(const TWindow& dialog, Units dialogSize, Units control) {
    // The client area is the template's size; the frame around it is as wide on the left, right
    // and bottom, and the caption adds to the top.
    TRect rect;
    dialog.GetWindowRect(rect);
    // A dialog of 200 x 100 units is 200 * 6 / 4 = 300 pixels wide and 100 * 13 / 8 = 162 high,
    // rounded down.
    const int clientWidth = dialogSize.width * 6 / 4;
    const int clientHeight = dialogSize.height * 13 / 8;
    const int border = (rect.Width() - clientWidth) / 2;
    const int clientLeft = rect.left + border;
    // Measured up from the bottom edge, so the caption's height need not be known.
    const int clientTop = rect.bottom - border - clientHeight;
    // Far edges are scaled from the sum, not from a scaled width, so controls that touch in units
    // also touch in pixels: x 1 and width 1 give 1 to 3.
    return TRect(clientLeft + control.x * 6 / 4, clientTop + control.y * 13 / 8,
                 clientLeft + (control.x + control.width) * 6 / 4,
                 clientTop + (control.y + control.height) * 13 / 8);
}

int DarkPixelsInMark(const TWindow& dialog, Units dialogSize, Units control) {
    const TRect r = ControlRect(dialog, dialogSize, control);
    int dark = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.left + 13; ++x) {
            const uint32_t p = headless::ScreenPixel(x, y);
            // All three colour channels must be low, which keeps saturated colours out.
            if (((p >> 16) & 0xFF) < 64 && ((p >> 8) & 0xFF) < 64 && (p & 0xFF) < 64) {
                ++dark;
            }
        }
    }
    return dark;
}

void ClickControl(const TWindow& dialog, Units dialogSize, Units control) {
    const TRect r = ControlRect(dialog, dialogSize, control);
    headless::ScreenClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

int BlackPixels(const TRect& rect) {
    int black = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            black += headless::ScreenPixel(x, y) == 0x000000 ? 1 : 0;
        }
    }
    return black;
}

int BlackPixels(const TWindow& window, const TRect& rect) {
    const platform::Surface* surface = platform::WindowSurface(window.GetHandle());
    if (surface == nullptr) {
        // The -1 cannot be taken for a real count, and the failure is recorded without ASSERT,
        // which a function returning a value cannot use.
        ADD_FAILURE() << "the window has no picture";
        return -1;
    }
    int black = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            // Points outside the picture count as not black, and the mask leaves the top byte out
            // of the comparison.
            black += surface->Contains(x, y) && (surface->At(x, y) & 0xFFFFFFu) == 0 ? 1 : 0;
        }
    }
    return black;
}

namespace {

// A positive height asks for the cell height, not the character height. The caller deletes the
// font.
HFONT DialogFont(int cellHeight, int averageWidth) {
    return CreateFont(cellHeight, averageWidth, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                      VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
}

}  // namespace

int TextWidth(const std::string& text, int cellHeight, int averageWidth) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = DialogFont(cellHeight, averageWidth);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{0, 0};
    GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // The font has to be out of the device context before it is deleted.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return size.cx;
}

int TextInk(const std::string& text, int cellHeight, int averageWidth) {
    // Leaves four pixels on each side of the text, drawn at (4, 4), so that overhanging strokes
    // are not cut.
    const int width = TextWidth(text, cellHeight, averageWidth) + 8;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, cellHeight + 8);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HFONT font = DialogFont(cellHeight, averageWidth);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(192, 192, 192));
    RECT all{0, 0, width, cellHeight + 8};
    HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
    // The whole bitmap is scanned for black below, so its background must be another colour before
    // the text is drawn.
    FillRect(dc, &all, grey);
    DeleteObject(grey);
    TextOut(dc, 4, 4, text.c_str(), static_cast<int>(text.size()));
    int ink = 0;
    // Only pure black counts, as in BlackPixels, so the two results can be compared.
    for (uint32_t p : bitmap->surface->pixels) {
        ink += p == 0x000000 ? 1 : 0;
    }
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return ink;
}

size_t DialogFixture::MciMark() {
    return headless::MciCommands().size();
}

// Take `mark` from MciMark before the action; with no commands since then the list is empty.
std::vector<std::string> DialogFixture::MciSince(size_t mark) {
    std::vector<std::string> out;
    const auto& commands = headless::MciCommands();
    for (size_t i = mark; i < commands.size(); ++i) {
        const auto& c = commands[i];
        // Other commands are kept as "other", so an unexpected one still shows in a comparison.
        std::string text = c.message == MCI_OPEN    ? "open " + c.element
                           : c.message == MCI_PLAY  ? "play"
                           : c.message == MCI_CLOSE ? "close"
                                                    : "other";
        // A play that failed with code 5 reads "play !5".
        if (c.result != 0) {
            text += " !" + std::to_string(c.result);
        }
        out.push_back(text);
    }
    return out;
}
