// Voices: played by file name behind voicesOn, independent of the effect switch.
#include <string>

#include "platform/headless/headless.h"
#include "sound/sound.h"
#include "tests/sound/sound_fixture.h"

namespace {

// One setting of the two switches with a file and a play mode. The mode is both passed in and
// expected back as the recorded flags; heard follows voices alone, whatever sounds is.
struct VoiceCase {
    int16_t sounds;
    int16_t voices;
    const char* file;
    UINT mode;
    bool heard;
};

class VoiceTest : public SoundTest, public ::testing::WithParamInterface<VoiceCase> {};

TEST_P(VoiceTest, PlaysTheNamedFileOnlyWhenVoicesAreOn) {
    const VoiceCase& c = GetParam();
    WriteAllWavs();
    soundsOn = c.sounds;
    voicesOn = c.voices;
    // The clock does not move on reads, so any difference from this value is time the voice itself
    // took.
    const uint32_t before = headless::Ticks();

    PlayVoice(c.file, c.mode);

    const auto& sounds = headless::Sounds();
    if (!c.heard) {
        EXPECT_TRUE(sounds.empty());
        // A voice that is switched off costs no time either, even in SND_SYNC mode.
        EXPECT_EQ(headless::Ticks(), before);
        return;
    }
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].name, c.file);
    EXPECT_EQ(sounds[0].flags, c.mode);
    EXPECT_FALSE(sounds[0].defaultSound);
    // A synchronous voice holds the caller for its whole length, 900 ms for topscore.wav, while an
    // asynchronous one returns with the clock unmoved.
    EXPECT_EQ(headless::Ticks() - before, c.mode == SND_SYNC ? sounds[0].lengthMs : 0u);
}

// Each of the five voice files is heard once, four of them with the effects off. The last two rows
// turn that round: effects on, voices off, silence.
INSTANTIATE_TEST_SUITE_P(Switches, VoiceTest,
                         ::testing::Values(VoiceCase{1, 1, "topscore.wav", SND_SYNC, true},
                                           VoiceCase{0, 1, "top10.wav", SND_SYNC, true},
                                           VoiceCase{0, 1, "waytogo.wav", SND_SYNC, true},
                                           VoiceCase{0, 1, "tryagain.wav", SND_SYNC, true},
                                           VoiceCase{0, 1, "plyagain.wav", SND_ASYNC, true},
                                           VoiceCase{1, 0, "waytogo.wav", SND_SYNC, false},
                                           VoiceCase{1, 0, "plyagain.wav", SND_ASYNC, false}),
                         [](const auto& test) {
                             // Test names may not contain a dot, so the extension is cut off: the
                             // second row becomes Sounds0Voices1top10.
                             std::string file = test.param.file;
                             return "Sounds" + std::to_string(test.param.sounds) + "Voices" +
                                    std::to_string(test.param.voices) +
                                    file.substr(0, file.find('.'));
                         });

using MissingVoiceTest = SoundTest;

// No WAV is written, so the folder has no such file. The switch is not set here either: the test
// relies on voices being on from the start.
TEST_F(MissingVoiceTest, AMissingVoiceFileGivesTheDefaultSound) {
    PlayVoice("tryagain.wav", SND_SYNC);

    const auto& sounds = headless::Sounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].name, "tryagain.wav");
    // With SND_NODEFAULT among the flags, the platform would stay silent instead of falling back
    // to the default sound.
    EXPECT_EQ(sounds[0].flags & SND_NODEFAULT, 0u);
    EXPECT_TRUE(sounds[0].defaultSound);
}

}  // namespace
