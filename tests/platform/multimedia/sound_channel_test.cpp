// The sound channel on the headless device: what is recorded, how long a synchronous play holds
// the virtual clock, cut-off, memory and file plays, the default sound and damaged images.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "fixtures.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"
#include "platform/multimedia/multimedia.h"
#include "platform/multimedia/sound_channel.h"
#include "platform/multimedia/wav_image.h"

namespace {

using fixtures::Bytes;

constexpr uint32_t kStart = 50000;

uint32_t DefaultSoundMs() {
    platform::WavImage wav;
    const Bytes& image = platform::DefaultSoundImage();
    EXPECT_TRUE(platform::ParseWavImage(image.data(), image.size(), &wav));
    return wav.LengthMs();
}

class SoundChannel : public testing::Test {
  protected:
    void SetUp() override {
        headless::Options options;
        options.startTick = kStart;
        headless::Install(options);
        dir = fixtures::TempDir();
    }
    void TearDown() override { fixtures::RemoveDir(dir); }
    // A sound in a global block, locked for the play as the game does it.
    BOOL PlayBlock(HGLOBAL block, UINT mode) {
        const char* address = static_cast<const char*>(GlobalLock(block));
        const BOOL result = sndPlaySound(address, SND_MEMORY | mode);
        GlobalUnlock(block);
        return result;
    }
    std::string dir;
};

TEST_F(SoundChannel, SynchronousMemoryPlayHoldsTheClockForItsLength) {
    HGLOBAL block = fixtures::ToGlobal(fixtures::ToneWav(22050, 1, 16, 11025));  // 500 ms
    ASSERT_TRUE(PlayBlock(block, SND_SYNC));
    EXPECT_EQ(headless::Ticks(), kStart + 500);
    ASSERT_EQ(headless::Sounds().size(), 1u);
    const headless::SoundRecord& r = headless::Sounds()[0];
    EXPECT_EQ(r.name, "<memory>");
    EXPECT_EQ(r.flags, SND_MEMORY);
    EXPECT_EQ(r.lengthMs, 500u);
    EXPECT_FALSE(r.defaultSound);
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(r.tick, kStart);
    EXPECT_FALSE(platform::SoundPlaying()) << "a synchronous play has ended when it returns";
}

TEST_F(SoundChannel, AsynchronousPlayReturnsAtOnceAndPlaysOn) {
    HGLOBAL block = fixtures::ToGlobal(fixtures::ToneWav(11025, 1, 8, 11025));  // 1 s
    ASSERT_TRUE(PlayBlock(block, SND_ASYNC));
    EXPECT_EQ(headless::Ticks(), kStart);
    EXPECT_TRUE(platform::SoundPlaying());
    headless::AdvanceTicks(999);
    EXPECT_TRUE(platform::SoundPlaying());
    headless::AdvanceTicks(1);
    EXPECT_FALSE(platform::SoundPlaying());
    EXPECT_EQ(headless::Sounds().at(0).flags, SND_MEMORY | SND_ASYNC);
}

TEST_F(SoundChannel, ANewRequestCutsOffTheSoundPlaying) {
    const std::string voice =
        fixtures::WriteFile(dir, "plyagain.wav", fixtures::ToneWav(8000, 1, 8, 16000));  // 2 s
    HGLOBAL pop = fixtures::ToGlobal(fixtures::ToneWav(8000, 1, 16, 800));               // 100 ms
    ASSERT_TRUE(sndPlaySound(voice.c_str(), SND_ASYNC));
    headless::AdvanceTicks(300);
    EXPECT_EQ(platform::PlayingSoundName(), voice);
    ASSERT_TRUE(PlayBlock(pop, SND_ASYNC));
    EXPECT_EQ(platform::PlayingSoundName(), "<memory>");
    headless::AdvanceTicks(100);
    EXPECT_FALSE(platform::SoundPlaying()) << "the voice does not come back after the cut";

    ASSERT_TRUE(sndPlaySound(voice.c_str(), SND_ASYNC));
    ASSERT_TRUE(sndPlaySound(nullptr, 0));  // silence only
    EXPECT_FALSE(platform::SoundPlaying());

    const auto& sounds = headless::Sounds();
    ASSERT_EQ(sounds.size(), 3u) << "a request without a sound is not a sound";
    EXPECT_EQ(sounds[0].name, voice);
    EXPECT_EQ(sounds[0].tick, kStart);
    EXPECT_EQ(sounds[1].name, "<memory>");
    EXPECT_EQ(sounds[1].tick, kStart + 300);
    EXPECT_EQ(sounds[2].tick, kStart + 400);
}

TEST_F(SoundChannel, SynchronousFilePlaysFollowEachOtherOnTheClock) {
    const std::string top =
        fixtures::WriteFile(dir, "topscore.wav", fixtures::ToneWav(44100, 2, 16, 66150));  // 1.5 s
    const std::string way =
        fixtures::WriteFile(dir, "waytogo.wav", fixtures::ToneWav(22050, 2, 8, 4410));  // 200 ms
    ASSERT_TRUE(sndPlaySound(top.c_str(), SND_SYNC));
    ASSERT_TRUE(sndPlaySound(way.c_str(), SND_SYNC));
    EXPECT_EQ(headless::Ticks(), kStart + 1700);
    const auto& sounds = headless::Sounds();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].name, top);
    EXPECT_EQ(sounds[0].lengthMs, 1500u);
    EXPECT_EQ(sounds[1].tick, kStart + 1500);
    EXPECT_EQ(sounds[1].lengthMs, 200u);
}

TEST_F(SoundChannel, MissingOrUnreadableFilePlaysTheDefaultSound) {
    const std::string notWav =
        fixtures::WriteFile(dir, "top10.wav", Bytes{'h', 'e', 'l', 'l', 'o'});
    const std::string empty = fixtures::WriteFile(dir, "tryagain.wav", Bytes{});
    const std::string names[] = {dir + "/missing.wav", notWav, empty, dir /* a directory */, ""};
    const uint32_t chime = DefaultSoundMs();
    uint32_t tick = kStart;
    for (const std::string& name : names) {
        EXPECT_TRUE(sndPlaySound(name.c_str(), SND_SYNC)) << name;
        tick += chime;
        EXPECT_EQ(headless::Ticks(), tick) << name;
        const headless::SoundRecord& r = headless::Sounds().back();
        EXPECT_EQ(r.name, name);
        EXPECT_TRUE(r.defaultSound) << name;
        EXPECT_FALSE(r.refused) << name;
        EXPECT_EQ(r.lengthMs, chime) << name;
    }
}

// Files that are no sound file at all: a FIFO (whose open would wait for a writer for ever), a
// link to an endless device and a file far larger than any sound. None is read; each plays the
// default sound.
TEST_F(SoundChannel, FifosDevicesAndHugeFilesAreNotReadAndPlayTheDefaultSound) {
    const std::string fifo = dir + "/top10.wav";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string zero = dir + "/waytogo.wav";
    ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
    const std::string huge = fixtures::WriteFile(dir, "pop.wav", fixtures::ToneWav(8000, 1, 8, 80));
    ASSERT_EQ(truncate(huge.c_str(), 70L * 1024 * 1024), 0);
    alarm(30);  // a watchdog: an open that blocks fails the test instead of hanging it
    for (const std::string& name : {fifo, zero, huge}) {
        EXPECT_TRUE(sndPlaySound(name.c_str(), SND_SYNC)) << name;
        EXPECT_TRUE(headless::Sounds().back().defaultSound) << name;
    }
    alarm(0);
}

// A few bytes at 1 Hz claim half an hour of sound: the synchronous play holds the game for 10
// seconds and then cuts the sound off.
TEST_F(SoundChannel, NoSynchronousSoundHoldsTheClockBeyondTenSeconds) {
    const std::string slow =
        fixtures::WriteFile(dir, "top10.wav", fixtures::ToneWav(1, 1, 8, 2048));
    HGLOBAL block = fixtures::ToGlobal(fixtures::ToneWav(2, 1, 16, 100));
    ASSERT_TRUE(sndPlaySound(slow.c_str(), SND_SYNC));
    EXPECT_EQ(headless::Ticks(), kStart + 10000);
    EXPECT_FALSE(platform::SoundPlaying());
    ASSERT_TRUE(PlayBlock(block, SND_SYNC));
    EXPECT_EQ(headless::Ticks(), kStart + 20000);
    EXPECT_FALSE(platform::SoundPlaying());
    // Ten seconds exactly are still held whole.
    const std::string ten =
        fixtures::WriteFile(dir, "waytogo.wav", fixtures::ToneWav(8000, 1, 8, 80000));
    ASSERT_TRUE(sndPlaySound(ten.c_str(), SND_SYNC));
    EXPECT_EQ(headless::Ticks(), kStart + 30000);
    GlobalFree(block);
}

TEST_F(SoundChannel, NoDefaultSoundWhenTheCallerSaysSo) {
    const std::string name = dir + "/missing.wav";
    EXPECT_FALSE(sndPlaySound(name.c_str(), SND_SYNC | SND_NODEFAULT));
    EXPECT_EQ(headless::Ticks(), kStart);
    ASSERT_EQ(headless::Sounds().size(), 1u);
    EXPECT_TRUE(headless::Sounds()[0].refused);
    EXPECT_FALSE(headless::Sounds()[0].defaultSound);
    EXPECT_EQ(headless::Sounds()[0].lengthMs, 0u);
}

TEST_F(SoundChannel, InvalidImagesAreRefusedAndSilenceTheChannel) {
    HGLOBAL good = fixtures::ToGlobal(fixtures::ToneWav(22050, 1, 16, 22050));
    Bytes notRiff = fixtures::ToneWav(22050, 1, 16, 100);
    notRiff[0] = 'X';
    Bytes adpcm = fixtures::ToneWav(22050, 1, 16, 100);
    fixtures::Put16(adpcm, 20, 2);
    const Bytes oneFrame = fixtures::ToneWav(22050, 1, 16, 1);
    const Bytes headerOnly(oneFrame.begin(), oneFrame.begin() + 20);
    const Bytes* images[] = {&notRiff, &adpcm, &headerOnly};
    for (const Bytes* image : images) {
        ASSERT_TRUE(PlayBlock(good, SND_ASYNC));
        HGLOBAL bad = fixtures::ToGlobal(*image);
        EXPECT_FALSE(PlayBlock(bad, SND_SYNC));
        EXPECT_FALSE(platform::SoundPlaying()) << "the refused request still cut off the sound";
        EXPECT_TRUE(headless::Sounds().back().refused);
        EXPECT_FALSE(headless::Sounds().back().defaultSound) << "an image has no default sound";
        GlobalFree(bad);
    }
    EXPECT_EQ(headless::Ticks(), kStart);
}

TEST_F(SoundChannel, MemoryPlayReadsNoFurtherThanItsBlock) {
    // A short-read effect file: the header claims two seconds, the block holds a quarter of it.
    const Bytes full = fixtures::ToneWav(8000, 1, 16, 16000);
    const Bytes cut(full.begin(), full.begin() + 44 + 2 * 2000);
    HGLOBAL block = fixtures::ToGlobal(cut);
    ASSERT_TRUE(PlayBlock(block, SND_SYNC));
    EXPECT_EQ(headless::Sounds().back().lengthMs, 250u);
    EXPECT_EQ(headless::Ticks(), kStart + 250);

    // Cut inside the header: nothing to play.
    HGLOBAL header = fixtures::ToGlobal(Bytes(full.begin(), full.begin() + 40));
    EXPECT_FALSE(PlayBlock(header, SND_SYNC));
    EXPECT_TRUE(headless::Sounds().back().refused);
}

TEST_F(SoundChannel, MemoryPlayNeedsAnAddressInsideALiveBlock) {
    const Bytes image = fixtures::ToneWav(8000, 1, 8, 800);
    // Not in a global block: the platform cannot know how far it may read.
    EXPECT_FALSE(sndPlaySound(reinterpret_cast<const char*>(image.data()), SND_MEMORY));
    EXPECT_TRUE(headless::Sounds().back().refused);

    // An image that starts inside a larger block is read up to that block's end.
    Bytes padded(16 + image.size(), 0);
    std::copy(image.begin(), image.end(), padded.begin() + 16);
    HGLOBAL block = fixtures::ToGlobal(padded);
    const char* address = static_cast<const char*>(GlobalLock(block));
    EXPECT_TRUE(sndPlaySound(address + 16, SND_MEMORY));
    EXPECT_EQ(headless::Sounds().back().lengthMs, 100u);

    GlobalUnlock(block);
    GlobalFree(block);
    EXPECT_FALSE(sndPlaySound(address + 16, SND_MEMORY)) << "the block was freed";
    EXPECT_TRUE(headless::Sounds().back().refused);
}

TEST_F(SoundChannel, ResetForgetsRecordsAndSilencesTheChannel) {
    HGLOBAL block = fixtures::ToGlobal(fixtures::ToneWav(8000, 1, 8, 8000));
    ASSERT_TRUE(PlayBlock(block, SND_ASYNC));
    platform::ResetSound();
    EXPECT_TRUE(headless::Sounds().empty());
    EXPECT_FALSE(platform::SoundPlaying());
}

}  // namespace
