// A fresh current directory with small WAV and MIDI files, the headless device on a still virtual
// clock, and the sound state as at program start.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A PCM WAV file of `ms` milliseconds (8000 Hz, 8-bit mono).
    static std::vector<char> WavImage(uint32_t ms);
    static void WriteFile(const std::string& name, const std::vector<char>& bytes);
    static std::vector<char> ReadFile(const std::string& name);
    static void WriteWav(const std::string& name, uint32_t ms);
    // A one-note Standard MIDI File.
    static void WriteMidi(const std::string& name);
    // The two effects and the five voices.
    static void WriteAllWavs();
    // The six songs.
    static void WriteAllSongs();

    std::unique_ptr<support::ScratchFolder> folder_;
};

class TMyWindow;

// The same with all the effect and voice files and a main window built on them.
class SoundWindowTest : public SoundTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TMyWindow> window_;
};
