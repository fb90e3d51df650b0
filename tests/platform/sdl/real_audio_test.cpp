// The real audio device, through SDL's disk driver, which writes the mixed output to a file: WAV
// effects and MIDI music really make sound, a new sound cuts off the one before, and a machine
// without audio or without a sound font is handled. Each test is its own process, so each opens
// the device afresh with its own environment.
//
// The music loads on a thread of its own; a hand check for data races (not part of `make test`):
//   cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-fsanitize=thread
//         -DCMAKE_C_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread
//   cmake --build build-tsan -j --target platform_sdl_tests kelvane
//   cd build-tsan && TSAN_OPTIONS=exitcode=66 ctest -R 'RealAudio|NoAudio' --repeat until-fail:20
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "audio_test_device.h"
#include "platform/core/core.h"
#include "platform/multimedia/fixtures.h"
#include "platform/multimedia/multimedia.h"
#include "platform/multimedia/sequencer.h"
#include "platform/multimedia/sound_channel.h"
#include "platform/sdl/audio_libraries.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sound_font_finder.h"

namespace {

using fixtures::Bytes;

// Each test gets its own directory and a device whose output goes to a file in it. A test plays
// through the public sound calls, checks the playing state while the device is open, and measures
// loudness last, because reading the output shuts the sound down.
class RealAudio : public testing::Test {
  protected:
    void SetUp() override {
        dir = fixtures::TempDir();
        output = dir + "/output.raw";
        // SDL reads the driver's name and the output path when audio opens, so both are set before
        // any test makes a sound.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        // A font named in the developer's own environment would decide what the tests load; those
        // that need a particular font set the variable themselves.
        unsetenv("SDL_SOUNDFONTS");
        audio_test::InstallAudioTestDevice();
        platform::ResetSound();
    }
    void TearDown() override {
        // The sound stops before the directory goes, since the device writes into it. After a test
        // that measured its output this is a second shutdown in a row, so ShutdownSound must allow
        // that.
        platform::ShutdownSound();
        fixtures::RemoveDir(dir);
    }

    // The 16-bit samples the device wrote (the device closes first to finish the file).
    std::vector<int16_t> OutputSamples() {
        platform::ShutdownSound();
        std::ifstream in(output, std::ios::binary);
        std::vector<int16_t> samples;
        char pair[2];
        // A lone last byte makes the read fail and is dropped. A file that cannot be opened gives
        // no samples at all.
        while (in.read(pair, 2)) {
            // The low byte comes first. Going through uint8_t stops a byte of 0x80 or more from
            // spreading its sign: bytes 80 01 give 0x0180 = 384, where a signed low byte would
            // give -128.
            samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(pair[0]) |
                                                   (static_cast<uint8_t>(pair[1]) << 8)));
        }
        return samples;
    }
    // The loudest of them.
    int OutputPeak() {
        int peak = 0;
        for (int16_t s : OutputSamples())
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }
    // The wait must be in real time: SDL's audio thread goes on mixing and writing while this one
    // sleeps.
    static void WaitRealMs(uint32_t ms) { SDL_Delay(ms); }

    // Opens the file as a sequencer song and returns the MCI code; on success the device's id is
    // in `open`. The structure keeps a bare pointer into `file`, which some tests pass as a
    // temporary, so after the call only the id may be used.
    MCIERROR OpenSong(const std::string& file, MCI_OPEN_PARMS* open) {
        open->lpstrDeviceType = "sequencer";
        open->lpstrElementName = file.c_str();
        return mciSendCommand(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_ELEMENT | MCI_OPEN_TYPE, open);
    }

    std::string dir;
    std::string output;
};

TEST_F(RealAudio, SynchronousWavPlayIsHeardAndKeepsTheWindowResponsive) {
    const std::string file =
        fixtures::WriteFile(dir, "squish.wav", fixtures::ToneWav(22050, 1, 16, 4410, 440, 0.5));
    // The count is compared with its value just before the sound, so messages pumped during the
    // set-up cannot pass the test.
    const int before = audio_test::PumpCount();
    ASSERT_TRUE(sndPlaySound(file.c_str(), SND_SYNC));
    EXPECT_FALSE(platform::SoundPlaying()) << "returned only when the sound had ended";
    EXPECT_GT(audio_test::PumpCount(), before) << "the wait kept the window responsive";
    // Half of full scale is about 16380, and the mix's -3 dB brings that to about 11600, so 8000
    // leaves room and still rules out a faint sound.
    EXPECT_GT(OutputPeak(), 8000);
}

// The device opens the sound libraries on a thread of their own while the window is made; the
// first sound asked for meanwhile waits for them and is heard. Both libraries are the ones sound
// goes on using.
TEST_F(RealAudio, TheFirstSoundFindsTheLibrariesOpenedInTheBackground) {
    platform::sdl::OpenAudioLibrariesInBackground();
    const std::string file =
        fixtures::WriteFile(dir, "pop.wav", fixtures::ToneWav(22050, 1, 16, 4410, 440, 0.5));
    // Nothing waits between starting the background opening and this sound, so the call itself has
    // to cope with libraries that are not ready yet.
    ASSERT_TRUE(sndPlaySound(file.c_str(), SND_SYNC));
    const platform::sdl::MixerLibrary* mixer = platform::sdl::Mixer();
    const platform::sdl::SynthLibrary* synth = platform::sdl::Synthesizer();
    ASSERT_NE(mixer, nullptr);
    ASSERT_NE(synth, nullptr);
    platform::sdl::OpenAudioLibrariesInBackground();  // once only: nothing opens again
    EXPECT_EQ(platform::sdl::Mixer(), mixer);
    EXPECT_EQ(platform::sdl::Synthesizer(), synth);
    EXPECT_GT(OutputPeak(), 8000);
}

TEST_F(RealAudio, MemoryImageIn8BitStereoIsHeard) {
    HGLOBAL block = fixtures::ToGlobal(fixtures::ToneWav(11025, 2, 8, 2205, 660, 0.5));
    // The block stays locked for the whole play. SND_SYNC returns only once the sound has ended,
    // so the unlock below cannot take the bytes away from a sound in progress.
    const char* address = static_cast<const char*>(GlobalLock(block));
    ASSERT_TRUE(sndPlaySound(address, SND_MEMORY | SND_SYNC));
    GlobalUnlock(block);
    EXPECT_GT(OutputPeak(), 8000);
}

TEST_F(RealAudio, DefaultSoundIsHeardForAMissingFile) {
    // SND_NODEFAULT is not given, so a missing file counts as success and the default sound takes
    // its place.
    ASSERT_TRUE(sndPlaySound((dir + "/missing.wav").c_str(), SND_SYNC));
    EXPECT_GT(OutputPeak(), 3000);
}

TEST_F(RealAudio, ANewSoundCutsOffTheOneBefore) {
    const std::string longVoice =
        fixtures::WriteFile(dir, "plyagain.wav", fixtures::ToneWav(22050, 1, 16, 22050 * 5));
    const std::string pop =
        fixtures::WriteFile(dir, "pop.wav", fixtures::ToneWav(22050, 1, 16, 2205));
    ASSERT_TRUE(sndPlaySound(longVoice.c_str(), SND_ASYNC));
    EXPECT_TRUE(platform::SoundPlaying());
    // The pop lasts 100 ms (2205 frames at 22050 a second) and the voice 5 s. If the two were
    // merely mixed, the voice would still be playing when this call returns.
    ASSERT_TRUE(sndPlaySound(pop.c_str(), SND_SYNC));
    EXPECT_FALSE(platform::SoundPlaying()) << "the five-second voice was cut off";
}

TEST_F(RealAudio, MidiIsHeardThroughTheSynthesizerAndStopsOnClose) {
    const std::string song = fixtures::WriteFile(dir, "A.MID", fixtures::ChordMidi(4));
    MCI_OPEN_PARMS open;
    ASSERT_EQ(OpenSong(song, &open), 0u);
    MCI_PLAY_PARMS play;
    ASSERT_EQ(mciSendCommand(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, &play), 0u);
    EXPECT_TRUE(platform::SequencerPlaying()) << "plays in the background";
    // The song sounds once the synthesizer has loaded, which takes longer on a busy machine.
    ASSERT_EQ(platform::sdl::WaitForMusicLoaded(), 0u);
    // Long enough for the chord to reach the output, yet it must stay shorter than the song, or
    // the next check would find it ended.
    WaitRealMs(700);
    EXPECT_TRUE(platform::SequencerPlaying());
    ASSERT_EQ(mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, nullptr), 0u);
    EXPECT_FALSE(platform::SequencerPlaying());
    // `open` still holds the old id after the close; using it must fail and not start the song
    // again.
    EXPECT_EQ(mciSendCommand(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, &play),
              MCIERR_INVALID_DEVICE_ID);
    EXPECT_GT(OutputPeak(), 1000);
}

TEST_F(RealAudio, EffectsPlayOverTheMusic) {
    const std::string song = fixtures::WriteFile(dir, "1.MID", fixtures::ChordMidi(8));
    const std::string pop =
        fixtures::WriteFile(dir, "pop.wav", fixtures::ToneWav(22050, 1, 16, 2205));
    MCI_OPEN_PARMS open;
    ASSERT_EQ(OpenSong(song, &open), 0u);
    MCI_PLAY_PARMS play;
    ASSERT_EQ(mciSendCommand(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, &play), 0u);
    ASSERT_TRUE(sndPlaySound(pop.c_str(), SND_SYNC));
    // The test does not wait for the load: a song counts as playing from the moment MCI_PLAY is
    // accepted, whether or not the synthesizer is ready.
    EXPECT_TRUE(platform::SequencerPlaying()) << "the effect did not stop the music";
    EXPECT_EQ(mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, nullptr), 0u);
}

// A full-scale effect over music far louder than full scale: the limited mix is loud, and not one
// sample reaches full scale.
TEST_F(RealAudio, AFullScaleEffectOverLoudMusicNeverReachesFullScale) {
    const std::string song = fixtures::WriteFile(dir, "1.MID", fixtures::LoudChordMidi(8));
    const std::string squish = fixtures::WriteFile(
        dir, "squish.wav", fixtures::ToneWav(22050, 1, 16, 11025, 440, 1.0));  // 500 ms
    MCI_OPEN_PARMS open;
    ASSERT_EQ(OpenSong(song, &open), 0u);
    MCI_PLAY_PARMS play;
    ASSERT_EQ(mciSendCommand(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, &play), 0u);
    ASSERT_EQ(platform::sdl::WaitForMusicLoaded(), 0u);
    // The music must already be sounding when the effect starts. Otherwise the two might not
    // overlap, and the limit would not be put to the test.
    WaitRealMs(300);
    ASSERT_TRUE(sndPlaySound(squish.c_str(), SND_SYNC));
    ASSERT_EQ(mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, nullptr), 0u);
    // The samples are fetched once and scanned here for both figures, the peak and the count at
    // full scale.
    const std::vector<int16_t> samples = OutputSamples();
    int peak = 0;
    int atFullScale = 0;
    for (int16_t s : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        // The comparison adds 1 or 0. Both -32767 and -32768 count as full scale, so the two signs
        // are treated alike.
        atFullScale += s >= 32767 || s <= -32767;
    }
    EXPECT_EQ(atFullScale, 0);
    // 32768 x 10^(-1/20) is about 29204.5, rounded up to 29205.
    EXPECT_LE(peak, 29205) << "-1 dBFS";
    // The effect alone, at the mix's -3 dB, would peak near 23200, so reaching 26000 takes the
    // music as well.
    EXPECT_GE(peak, 26000) << "the music and the effect are heard loud";
}

// The time is passed in to RestAudioIfQuiet, so the test moves the clock ahead by argument and
// sleeps only while the effect really has to finish.
TEST_F(RealAudio, TheDeviceRestsWhenQuietAndTheNextSoundOpensItAgain) {
    using platform::sdl::AudioOpen;
    using platform::sdl::kAudioRestMs;
    using platform::sdl::RestAudioIfQuiet;
    const std::string pop =
        fixtures::WriteFile(dir, "pop.wav", fixtures::ToneWav(22050, 1, 16, 2205));  // 100 ms
    ASSERT_TRUE(sndPlaySound(pop.c_str(), SND_ASYNC));
    const uint32_t played = SDL_GetTicks();
    ASSERT_TRUE(AudioOpen());
    // The quiet time counts from the end of the effect.
    EXPECT_FALSE(RestAudioIfQuiet(played + kAudioRestMs - 1));
    EXPECT_TRUE(AudioOpen());
    // Twice the effect's 100 ms, so it has ended and the quiet time has begun.
    WaitRealMs(200);
    EXPECT_TRUE(RestAudioIfQuiet(SDL_GetTicks() + kAudioRestMs));
    EXPECT_FALSE(AudioOpen());
    // UINT32_MAX stands for "no rest is due", since the device is already closed.
    EXPECT_EQ(platform::sdl::MsUntilAudioRest(SDL_GetTicks()), UINT32_MAX) << "nothing to rest";

    // A song keeps the device in use however long it plays; its close starts the quiet time.
    const std::string song = fixtures::WriteFile(dir, "A.MID", fixtures::ChordMidi(2));
    MCI_OPEN_PARMS open;
    ASSERT_EQ(OpenSong(song, &open), 0u);
    EXPECT_TRUE(AudioOpen());
    // The song is only opened here, never played: an open song is enough to hold the device, even
    // at a hundred times the rest period.
    EXPECT_FALSE(RestAudioIfQuiet(SDL_GetTicks() + 100 * kAudioRestMs));
    ASSERT_EQ(mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, nullptr), 0u);
    const uint32_t closed = SDL_GetTicks();
    // `closed` is read a little after the close itself, so the checks stay 50 ms clear of the
    // limit on either side. If the close was 3 ms earlier, they fall at 47 ms before the limit and
    // 53 ms after it.
    EXPECT_FALSE(RestAudioIfQuiet(closed + kAudioRestMs - 50));
    EXPECT_TRUE(RestAudioIfQuiet(closed + kAudioRestMs + 50));
    EXPECT_FALSE(AudioOpen());

    // After the rest a sound is heard as before.
    ASSERT_TRUE(sndPlaySound(pop.c_str(), SND_SYNC));
    EXPECT_TRUE(AudioOpen());
    // 0.3 x 32767 is about 9830, and -3 dB leaves about 6960, just above the bar.
    EXPECT_GT(OutputPeak(), 6000) << "the tone at 0.3 of full scale, at the mix's -3 dB";
}

TEST_F(RealAudio, WithoutASoundFontTheSequencerSaysSo) {
    // This replaces the whole list of places. As SetUp cleared SDL_SOUNDFONTS too, no font can be
    // found, even on a machine that has one.
    platform::SetSoundFontPlaces({dir + "/none.sf2"});
    const std::string song = fixtures::WriteFile(dir, "A.MID", fixtures::ChordMidi());
    MCI_OPEN_PARMS open;
    EXPECT_EQ(OpenSong(song, &open), MCIERR_NO_SOUND_FONT);
    EXPECT_FALSE(platform::SequencerPlaying());
    // The desktop's box names the package to install and the variable to set.
    char text[100];
    ASSERT_TRUE(mciGetErrorString(MCIERR_NO_SOUND_FONT, text, sizeof text));
    EXPECT_EQ(
        std::string(text),
        "No General MIDI sound font found: install timgm6mb-soundfont or set SDL_SOUNDFONTS.");
    // A font named by SDL_SOUNDFONTS is found even so.
    setenv("SDL_SOUNDFONTS", platform::DefaultSoundFontPlaces()[1].c_str(), 1);
    EXPECT_EQ(OpenSong(song, &open), 0u);
}

TEST_F(RealAudio, FileChecksComeBeforeTheSynthesizer) {
    // A MIDI file starts with "MThd", so the RIFF tag has to be refused whatever the file's name
    // says.
    const std::string notMidi =
        fixtures::WriteFile(dir, "8.MID", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0});
    MCI_OPEN_PARMS open;
    EXPECT_EQ(OpenSong(dir + "/BNEW.MID", &open), MCIERR_FILE_NOT_FOUND);
    EXPECT_EQ(OpenSong(notMidi, &open), MCIERR_INVALID_FILE);
}

TEST_F(RealAudio, DamagedMidiIsRefusedAtOpen) {
    Bytes damaged = fixtures::ChordMidi();
    // A MIDI header takes 14 bytes, so 16 leave two bytes of the track's tag. The header is still
    // good, which is why the code is "damaged" and not the "invalid file" given for a wrong tag.
    damaged.resize(16);  // the header and part of a track tag
    const std::string song = fixtures::WriteFile(dir, "5.MID", damaged);
    MCI_OPEN_PARMS open;
    const MCIERROR result = OpenSong(song, &open);
    EXPECT_EQ(result, MCIERR_MIDI_DAMAGED);
    EXPECT_FALSE(platform::SequencerPlaying());
}

TEST_F(RealAudio, OpenAndPlayReturnWhileTheSynthesizerLoadsAndTheSongStartsOnceItIsReady) {
    const std::string song = fixtures::WriteFile(dir, "A.MID", fixtures::ChordMidi(4));
    // The hold is set before the open, because the open starts the load; set later, it could come
    // after the load had finished.
    platform::sdl::HoldMusicLoading(true);  // the synthesizer cannot be ready before we say so
    MCI_OPEN_PARMS open;
    ASSERT_EQ(OpenSong(song, &open), 0u);
    MCI_PLAY_PARMS play;
    ASSERT_EQ(mciSendCommand(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, &play), 0u);
    EXPECT_TRUE(platform::SequencerPlaying()) << "playing, though still loading";
    // The hold must be lifted before the wait below, or the load could not end and the wait would
    // not return.
    platform::sdl::HoldMusicLoading(false);
    EXPECT_EQ(platform::sdl::WaitForMusicLoaded(), 0u);
    WaitRealMs(500);
    EXPECT_TRUE(platform::SequencerPlaying());
    EXPECT_EQ(mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, nullptr), 0u);
    EXPECT_GT(OutputPeak(), 1000) << "the song was heard once loaded";
}

TEST_F(RealAudio, PlayAfterTheLoadHasEndedStartsAtOnce) {
    const std::string song = fixtures::WriteFile(dir, "2.MID", fixtures::ChordMidi(4));
    MCI_OPEN_PARMS open;
    ASSERT_EQ(OpenSong(song, &open), 0u);
    ASSERT_EQ(platform::sdl::WaitForMusicLoaded(), 0u);
    // Opening starts the load but not the song, so a finished load must leave it silent until
    // MCI_PLAY.
    EXPECT_FALSE(platform::SequencerPlaying()) << "loaded, but not asked to play";
    MCI_PLAY_PARMS play;
    ASSERT_EQ(mciSendCommand(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, &play), 0u);
    WaitRealMs(500);
    EXPECT_TRUE(platform::SequencerPlaying());
    EXPECT_EQ(mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, nullptr), 0u);
    EXPECT_GT(OutputPeak(), 1000);
}

TEST_F(RealAudio, CloseWhileLoadingStopsCleanlyAndTheNextSongPlays) {
    const std::string first = fixtures::WriteFile(dir, "8.MID", fixtures::ChordMidi(4));
    const std::string second = fixtures::WriteFile(dir, "1.MID", fixtures::ChordMidi(4));
    // Closes a loading song both with a play pending and without one, since only the first has a
    // start to cancel.
    for (bool played : {true, false}) {
        platform::sdl::HoldMusicLoading(true);
        MCI_OPEN_PARMS open;
        ASSERT_EQ(OpenSong(first, &open), 0u);
        MCI_PLAY_PARMS play;
        if (played) {
            ASSERT_EQ(mciSendCommand(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, &play), 0u);
        }
        // The load is still held and only this thread lifts the hold, so a close that waited for
        // the load to finish normally would hang here.
        EXPECT_EQ(mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, nullptr), 0u) << played;
        EXPECT_FALSE(platform::SequencerPlaying()) << played;
        platform::sdl::HoldMusicLoading(false);
        EXPECT_EQ(mciSendCommand(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, &play),
                  MCIERR_INVALID_DEVICE_ID);
    }
    // Gives an abandoned load time to start its song by mistake before the check.
    WaitRealMs(300);
    EXPECT_FALSE(platform::SequencerPlaying()) << "a closed load started nothing";
    MCI_OPEN_PARMS open;
    ASSERT_EQ(OpenSong(second, &open), 0u) << "the sequencer is free again";
    MCI_PLAY_PARMS play;
    ASSERT_EQ(mciSendCommand(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, &play), 0u);
    ASSERT_EQ(platform::sdl::WaitForMusicLoaded(), 0u);
    WaitRealMs(500);
    EXPECT_TRUE(platform::SequencerPlaying());
    EXPECT_EQ(mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, nullptr), 0u);
    EXPECT_GT(OutputPeak(), 1000);
}

// The program may end while a song is still loading: shutting the sound down ends the load (held
// here, so it cannot have finished), waits for its thread and leaves nothing behind, so the device
// can be opened afresh and plays the next song.
TEST_F(RealAudio, ShutdownWhileASongIsLoadingEndsTheLoadAndSoundStillWorksAfter) {
    const std::string song = fixtures::WriteFile(dir, "5.MID", fixtures::ChordMidi(4));
    MCI_PLAY_PARMS play;
    for (bool played : {true, false}) {
        platform::sdl::HoldMusicLoading(true);
        MCI_OPEN_PARMS open;
        ASSERT_EQ(OpenSong(song, &open), 0u) << played;
        if (played) {
            ASSERT_EQ(mciSendCommand(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, &play), 0u);
        }
        // The hold is still on, so the shutdown itself must break the load off; waiting for the
        // hold to be lifted would never end.
        platform::ShutdownSound();
        EXPECT_FALSE(platform::SequencerPlaying()) << played;
        // With no load the wait returns 0 at once, even though the hold is still set.
        EXPECT_EQ(platform::sdl::WaitForMusicLoaded(), 0u) << "no load is left running";
        platform::sdl::HoldMusicLoading(false);
        // No MCI_CLOSE was sent: the shutdown alone has made the id invalid.
        EXPECT_EQ(mciSendCommand(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, &play),
                  MCIERR_INVALID_DEVICE_ID)
            << played;
    }
    MCI_OPEN_PARMS open;
    ASSERT_EQ(OpenSong(song, &open), 0u) << "the device opens again after the shutdown";
    ASSERT_EQ(mciSendCommand(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, &play), 0u);
    ASSERT_EQ(platform::sdl::WaitForMusicLoaded(), 0u);
    WaitRealMs(500);
    EXPECT_TRUE(platform::SequencerPlaying());
    EXPECT_EQ(mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, nullptr), 0u);
    EXPECT_GT(OutputPeak(), 1000);
}

TEST_F(RealAudio, ADamagedSoundFontIsRefusedAtOpenWithItsCodeAndText) {
    Bytes cut = fixtures::SoundFontOutline();
    // The file now ends 6 bytes early, before the end of its last part.
    cut.resize(cut.size() - 6);
    const std::string song = fixtures::WriteFile(dir, "A.MID", fixtures::ChordMidi());
    struct Case {
        const char* what;
        std::string font;
    };
    // Three faults that can be seen without the synthesizer: a missing end, a RIFF file of another
    // kind, and a font with the "INFO" and "sdta" lists but no third one. All must give the same
    // code.
    const Case cases[] = {
        {"cut short", fixtures::WriteFile(dir, "cut.sf2", cut)},
        {"a WAV file", fixtures::WriteFile(dir, "wav.sf2", fixtures::ToneWav(8000, 1, 8, 80))},
        {"no preset list",
         fixtures::WriteFile(dir, "nopdta.sf2", fixtures::SoundFontOutline({"INFO", "sdta"}))},
    };
    for (const Case& c : cases) {
        // The variable is changed between opens in one process, so each open has to look the font
        // up anew.
        setenv("SDL_SOUNDFONTS", c.font.c_str(), 1);
        MCI_OPEN_PARMS open;
        EXPECT_EQ(OpenSong(song, &open), MCIERR_SOUND_FONT_DAMAGED) << c.what;
        EXPECT_EQ(open.wDeviceID, 0) << c.what;
        EXPECT_FALSE(platform::SequencerPlaying()) << c.what;
    }
    char text[100];
    ASSERT_TRUE(mciGetErrorString(MCIERR_SOUND_FONT_DAMAGED, text, sizeof text));
    EXPECT_NE(std::string(text).find("sound font is damaged"), std::string::npos) << text;
}

TEST_F(RealAudio, AFontTheSynthesizerRefusesIsReportedByPlayOrElseByClose) {
    // Whole to the quick look, but without a single preset: only the synthesizer finds out.
    const std::string font = fixtures::WriteFile(dir, "empty.sf2", fixtures::SoundFontOutline());
    setenv("SDL_SOUNDFONTS", font.c_str(), 1);
    const std::string song = fixtures::WriteFile(dir, "A.MID", fixtures::ChordMidi());
    MCI_PLAY_PARMS play;

    MCI_OPEN_PARMS open;
    ASSERT_EQ(OpenSong(song, &open), 0u);
    EXPECT_EQ(platform::sdl::WaitForMusicLoaded(), MCIERR_SOUND_FONT_DAMAGED);
    EXPECT_EQ(mciSendCommand(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, &play),
              MCIERR_SOUND_FONT_DAMAGED)
        << "the load had already failed";
    EXPECT_FALSE(platform::SequencerPlaying());
    // Play has already handed the failure over, so close returns 0; the same fault is not told
    // twice.
    EXPECT_EQ(mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, nullptr), 0u) << "reported once";

    platform::sdl::HoldMusicLoading(true);
    ASSERT_EQ(OpenSong(song, &open), 0u);
    // While the load is held its result is unknown, so play can only accept. That leaves close as
    // the first call able to report the failure.
    EXPECT_EQ(mciSendCommand(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, &play), 0u) << "still loading";
    platform::sdl::HoldMusicLoading(false);
    EXPECT_EQ(platform::sdl::WaitForMusicLoaded(), MCIERR_SOUND_FONT_DAMAGED);
    EXPECT_FALSE(platform::SequencerPlaying()) << "nothing plays";
    // Close returns the load's error and frees the device as well, so a caller must not take this
    // code to mean that the song is still open.
    EXPECT_EQ(mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, nullptr), MCIERR_SOUND_FONT_DAMAGED);
    EXPECT_EQ(mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, nullptr), MCIERR_INVALID_DEVICE_ID)
        << "released all the same";
}

class NoAudioDevice : public RealAudio {
  protected:
    void SetUp() override {
        // The base set-up runs first because it names the disk driver; in the other order it would
        // overwrite the driver that cannot be found.
        RealAudio::SetUp();
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    }
};

TEST_F(NoAudioDevice, SoundsAreSkippedAtOnce) {
    const std::string file =
        fixtures::WriteFile(dir, "top10.wav", fixtures::ToneWav(8000, 1, 8, 8000 * 30));  // 30 s
    const uint32_t start = SDL_GetTicks();
    EXPECT_FALSE(sndPlaySound(file.c_str(), SND_SYNC));
    EXPECT_FALSE(sndPlaySound(file.c_str(), SND_ASYNC));
    EXPECT_FALSE(platform::SoundPlaying());
    // The bar is below the sound's 30 s, so waiting out even one of the two plays would fail,
    // while a slow machine has ample time. The unsigned difference stays right if the tick count
    // wraps.
    EXPECT_LT(SDL_GetTicks() - start, 20000u) << "a 30-second sound did not hold the thread";
}

TEST_F(NoAudioDevice, SequencerOpenFailsWithItsOwnCode) {
    const std::string song = fixtures::WriteFile(dir, "A.MID", fixtures::ChordMidi());
    MCI_OPEN_PARMS open;
    EXPECT_EQ(OpenSong(song, &open), MCIERR_HARDWARE);
    // There is no device here either, so this code shows that the file is checked before the
    // device is tried.
    EXPECT_EQ(OpenSong(dir + "/2.MID", &open), MCIERR_FILE_NOT_FOUND) << "a missing file says so";
}

}  // namespace
