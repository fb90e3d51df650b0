// Which exposures of the window's first appearance the first paint covers: those after it is
// shown, until half a second after the first picture reached it or the player's first input.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/presentation/startup_expose.h"

namespace {

using platform::presentation::StartupExposeFilter;

// One fact fed to the filter. Shown and Input take no time, so "at" counts only for Presented and
// Exposed, and "covered" is read only for Exposed.
struct Step {
    const char* what;
    enum { Shown, Presented, Input, Exposed } fact;
    uint32_t at;
    bool covered;  // for an exposure
};

// Replays each list of facts in order and checks the filter's answer at every exposure, so an
// expectation depends on all the steps before it in its case.
TEST(StartupExposures, AreCoveredUntilTheyCanNoLongerBeTheFirstAppearances) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The limit is inclusive and runs from the first picture: 6000 + 500 covers 6500 but not 6501,
    // where a limit restarted by the picture at 6400 would last until 6900. In the input case 301
    // is only 201 ms after the picture, so the input alone ends the covering. Across the wrap,
    // 0xFFFFFF00 to 0xF0 is 0x1F0, or 496 ms, and to 0x200 it is 0x300, or 768 ms.
    const Case cases[] = {
        {"settling",
         {{"before the window is shown: a real exposure", Step::Exposed, 10, false},
          {"", Step::Shown, 20, false},
          {"shown, nothing presented yet", Step::Exposed, 5000, true},
          {"", Step::Presented, 6000, false},
          {"a later picture does not move the settling time", Step::Presented, 6400, false},
          {"half a second after the first picture", Step::Exposed, 6500, true},
          {"a millisecond later", Step::Exposed, 6501, false},
          {"and after that for good", Step::Exposed, 6502, false}}},
        {"input",
         {{"", Step::Shown, 0, false},
          {"", Step::Presented, 100, false},
          {"", Step::Exposed, 200, true},
          {"", Step::Input, 300, false},
          {"the player's first input ends it", Step::Exposed, 301, false}}},
        {"a clock that wraps",
         {{"", Step::Shown, 0xFFFFFF00u, false},
          {"", Step::Presented, 0xFFFFFF00u, false},
          {"across the wrap, within the time", Step::Exposed, 0x000000F0u, true},
          {"across the wrap, after it", Step::Exposed, 0x00000200u, false}}},
    };
    for (const Case& c : cases) {
        // A new filter for each case, so that no picture or input of an earlier case counts.
        StartupExposeFilter filter;
        for (const Step& step : c.steps) {
            switch (step.fact) {
                case Step::Shown:
                    filter.Shown();
                    break;
                case Step::Presented:
                    filter.Presented(step.at);
                    break;
                case Step::Input:
                    filter.Input();
                    break;
                case Step::Exposed:
                    EXPECT_EQ(filter.Covers(step.at), step.covered) << c.name << ": " << step.what;
                    break;
            }
        }
    }
}

}  // namespace
