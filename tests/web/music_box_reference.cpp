// The start of a game whose songs are all missing, as the headless device draws it, for the
// browser test to compare with the page's: the client view while the music's box is up, as a
// binary PPM.
//   web_music_box_reference WIDTH HEIGHT OUT.ppm
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/core_state.h"
#include "support/game_device.h"
#include "support/scratch_folder.h"
#include "support/script_steps.h"
#include "window/main_window.h"

namespace {

constexpr int kCaptionBar = 19;  // the client starts at screen y 19

bool WriteView(const std::string& out, int width, int height) {
    FILE* file = std::fopen(out.c_str(), "wb");
    if (file == nullptr)
        return false;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    headless::ScreenPixel(0, 0);  // composes the screen once
    const platform::Surface& screen = platform::Core().screen;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t p =
                screen.Contains(x, y + kCaptionBar) ? screen.At(x, y + kCaptionBar) & 0xFFFFFFu : 0;
            const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                          static_cast<unsigned char>(p >> 8),
                                          static_cast<unsigned char>(p)};
            std::fwrite(rgb, 1, 3, file);
        }
    }
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: web_music_box_reference WIDTH HEIGHT OUT.ppm\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const std::string out = std::filesystem::absolute(argv[3]).string();

    support::ScratchFolder folder("web-music-box");
    folder.CopyAssets();
    for (const char* song : {"A.MID", "2.MID", "BNEW.MID", "8.MID", "1.MID", "5.MID"})
        std::filesystem::remove(folder.Path() / song);
    support::InstallGameDevice(width, height);
    bool written = false;
    support::ScriptSteps steps;
    steps.Add([&] {
        if (mainWindow != nullptr)
            written = WriteView(out, mainWindow->clientWidth, mainWindow->clientHeight);
        headless::Key(VK_RETURN);
    });
    support::HookedApp app(nullptr);
    steps.RunWith(app);
    if (!written) {
        std::fprintf(stderr, "web_music_box_reference: the view was not written to %s\n",
                     out.c_str());
        return 1;
    }
    return 0;
}
