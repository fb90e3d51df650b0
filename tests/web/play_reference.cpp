// The play screen as the headless device draws it, for the browser test to compare with the
// page's: the real game is played to its first level by name and difficulty, with the clock's
// second fixed (the level is seeded from it), and the client view is written as a binary PPM.
//   web_play_reference SECOND WIDTH HEIGHT OUT.ppm
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixed_day.h"
#include "support/game_device.h"
#include "support/scratch_folder.h"
#include "support/script_steps.h"
#include "window/main_window.h"

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: web_play_reference SECOND WIDTH HEIGHT OUT.ppm\n");
        return 2;
    }
    support::FixTimeOfDay(static_cast<time_t>(std::strtoll(argv[1], nullptr, 10)));
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    const std::string out = std::filesystem::absolute(argv[4]).string();

    support::ScratchFolder folder("web-reference");
    folder.CopyAssets();
    support::InstallGameDevice(width, height);
    bool written = false;
    support::ScriptSteps steps;
    support::AddStepsToFirstLevel(steps);
    steps.Add([&] {
        FILE* file = std::fopen(out.c_str(), "wb");
        if (file == nullptr || mainWindow == nullptr) {
            return;
        }
        const int w = mainWindow->clientWidth;
        const int h = mainWindow->clientHeight;
        std::fprintf(file, "P6\n%d %d\n255\n", w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint32_t p = headless::ClientPixel(x, y);
                const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                              static_cast<unsigned char>(p >> 8),
                                              static_cast<unsigned char>(p)};
                std::fwrite(rgb, 1, 3, file);
            }
        }
        written = std::fclose(file) == 0;
    });
    support::HookedApp app(nullptr);
    steps.RunWith(app);
    if (!written) {
        std::fprintf(stderr, "web_play_reference: the play screen was not written to %s\n",
                     out.c_str());
        return 1;
    }
    return 0;
}
