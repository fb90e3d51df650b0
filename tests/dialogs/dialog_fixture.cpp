#include "dialog_fixture.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "game_resources.h"
#include "platform/multimedia.h"
#include "sound/sound.h"

namespace {

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void PutLe(std::vector<uint8_t>& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// 20 ms of 8-bit mono silence at 11025 Hz.
std::vector<uint8_t> SmallWav() {
    const uint32_t samples = 220;
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
    PutLe(b, 36 + samples, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(b, 16, 4);
    PutLe(b, 1, 2);      // PCM
    PutLe(b, 1, 2);      // mono
    PutLe(b, 11025, 4);  // rate
    PutLe(b, 11025, 4);  // bytes per second
    PutLe(b, 1, 2);      // block align
    PutLe(b, 8, 2);      // bits
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    PutLe(b, samples, 4);
    b.insert(b.end(), samples, 0x80);
    return b;
}

// A format-0 MIDI file with one note.
std::vector<uint8_t> SmallMidi() {
    return {'M', 'T', 'h', 'd', 0,  0, 0,    6,  0,  0,  0,    1,  0, 96, 'M',  'T',  'r',
            'k', 0,   0,   0,   12, 0, 0x90, 60, 64, 96, 0x80, 60, 0, 0,  0xFF, 0x2F, 0};
}

}  // namespace

void DialogFixture::SetUp() {
    previousDirectory_ = std::filesystem::current_path();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kelvane-dialogs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    std::filesystem::current_path(directory_);
    WriteBytes("squish.wav", SmallWav());
    WriteBytes("pop.wav", SmallWav());
    for (const char* song : songFiles) {
        WriteBytes(song, SmallMidi());
    }
}

void DialogFixture::TearDown() {
    window_.reset();
    headless::SetScriptDryHandler(nullptr);
    std::filesystem::current_path(previousDirectory_);
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

void DialogFixture::Start(int screenWidth, int screenHeight) {
    headless::Options options;
    options.screenWidth = screenWidth;
    options.screenHeight = screenHeight;
    headless::Install(options);
    RegisterGameResources();
    headless::SetScriptDryHandler([this] {
        if (!steps_.empty()) {
            auto step = std::move(steps_.front());
            steps_.pop_front();
            step();
        }
    });
    window_ = std::make_unique<TMyWindow>(nullptr, "Kelvane");
    // The dialogs open after the message loop's first idle call has dealt with the music.
    musicStartPending = 0;
    ASSERT_TRUE(headless::MessageBoxes().empty()) << "the fixture's effect files should load";
}

void DialogFixture::RemoveFile(const char* name) {
    std::filesystem::remove(directory_ / name);
}

void DialogFixture::SavePicture(const std::string& name) {
    EXPECT_TRUE(headless::SaveScreenPng("/tmp/kelvane_" + name + ".png"));
}

TRect ControlRect(const TWindow& dialog, Units dialogSize, Units control) {
    // The client area is the template's size; the frame around it is as wide on the left, right
    // and bottom, and the caption adds to the top.
    TRect rect;
    dialog.GetWindowRect(rect);
    const int clientWidth = dialogSize.width * 6 / 4;
    const int clientHeight = dialogSize.height * 13 / 8;
    const int border = (rect.Width() - clientWidth) / 2;
    const int clientLeft = rect.left + border;
    const int clientTop = rect.bottom - border - clientHeight;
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

size_t DialogFixture::MciMark() {
    return headless::MciCommands().size();
}

std::vector<std::string> DialogFixture::MciSince(size_t mark) {
    std::vector<std::string> out;
    const auto& commands = headless::MciCommands();
    for (size_t i = mark; i < commands.size(); ++i) {
        const auto& c = commands[i];
        std::string text = c.message == MCI_OPEN    ? "open " + c.element
                           : c.message == MCI_PLAY  ? "play"
                           : c.message == MCI_CLOSE ? "close"
                                                    : "other";
        if (c.result != 0) {
            text += " !" + std::to_string(c.result);
        }
        out.push_back(text);
    }
    return out;
}
