// Each of the game's songs sounds the same through its view of the sound font as through the
// whole font: rendered offline through the real synthesizer, sample for sample.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sound_font_finder.h"
#include "platform/sdl/sound_font_view.h"
#include "support/source_tree.h"

namespace {

// The first 25 seconds of a song are rendered at this rate, twice over.
constexpr int kRate = 22050;
constexpr int kSeconds = 25;

class SongThroughView : public testing::TestWithParam<const char*> {};

TEST_P(SongThroughView, SoundsAsWithTheWholeFont) {
    const std::string font = platform::FindSoundFont();
    ASSERT_FALSE(font.empty()) << "a General MIDI sound font (scripts/ installs one)";
    const std::string path = support::SourcePath(std::string("assets/") + GetParam()).string();

    std::vector<int16_t> whole;
    // Views are switched off before the count is read, so the checks on the count show that this
    // pass opened none and the next pass at least one. Without them both renderings could go
    // through the same route, and comparing them would prove nothing.
    platform::sdl::UseSoundFontViews(false);
    const int before = platform::sdl::SoundFontViewsOpened();
    ASSERT_EQ(platform::sdl::RenderSong(font, path, kRate, kSeconds, &whole), 0u);
    EXPECT_EQ(platform::sdl::SoundFontViewsOpened(), before);

    std::vector<int16_t> viewed;
    platform::sdl::UseSoundFontViews(true);
    ASSERT_EQ(platform::sdl::RenderSong(font, path, kRate, kSeconds, &viewed), 0u);
    EXPECT_GT(platform::sdl::SoundFontViewsOpened(), before) << "the synthesizer read the view";

    // Two interleaved channels give 22050 * 25 * 2 = 1102500 values. Both sizes are asserted
    // before the loop, which indexes the two vectors with one counter.
    ASSERT_EQ(viewed.size(), static_cast<size_t>(kRate) * kSeconds * 2);
    ASSERT_EQ(whole.size(), viewed.size());
    size_t loud = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
        ASSERT_EQ(viewed[i], whole[i]) << "sample " << i / 2 << " of channel " << i % 2;
        loud += whole[i] > 1000 || whole[i] < -1000;
    }
    // More than one value in twenty, here 55125, must lie outside -1000 to 1000, because two
    // silent renderings would match as well.
    EXPECT_GT(loud, whole.size() / 20) << "the stretch compared holds music";
}

INSTANTIATE_TEST_SUITE_P(EverySong, SongThroughView,
                         testing::Values("1.MID", "2.MID", "5.MID", "8.MID", "A.MID", "BNEW.MID"));

}  // namespace
