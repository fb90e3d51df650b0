// A swap's animation as the game times it, for the browser figures to compare with: the real game
// played on the headless device (presenting as a real window does) to its first level, with the
// clock's second fixed as the page's was, then a click on the given client pixel; prints the
// milliseconds from the click to the last frame the swap presented.
//   web_swap_reference SECOND X Y
#include <cstdio>
#include <cstdlib>

#include "fixed_day.h"
#include "support/game_device.h"
#include "support/scratch_folder.h"
#include "support/script_steps.h"
#include "window/main_window.h"

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: web_swap_reference SECOND X Y\n");
        return 2;
    }
    support::FixTimeOfDay(static_cast<time_t>(std::strtoll(argv[1], nullptr, 10)));
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);

    support::ScratchFolder folder("web-swap-reference");
    folder.CopyAssets();
    support::InstallGameDevice(640, 480, 1, true);
    uint32_t clickAt = 0;
    size_t presentsBefore = 0;
    long result = -1;
    support::ScriptSteps steps;
    support::AddStepsToFirstLevel(steps);
    steps.Add([&] {
        headless::MouseMove(x, y);
        clickAt = headless::Ticks();
        presentsBefore = headless::Presents().size();
        headless::LeftClick(x, y);
    });
    steps.Add([&] {
        const auto& presents = headless::Presents();
        if (presents.size() > presentsBefore)
            result = static_cast<long>(presents.back().tick - clickAt);
    });
    support::HookedApp app(nullptr);
    steps.RunWith(app);
    if (result < 0) {
        std::fprintf(stderr, "web_swap_reference: the click presented nothing\n");
        return 1;
    }
    std::printf("%ld\n", result);
    return 0;
}
