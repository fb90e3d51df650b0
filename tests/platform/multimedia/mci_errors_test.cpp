// mciGetErrorString: a clear, distinct text for every code the sequencer returns, cut to the
// buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "platform/multimedia/multimedia.h"

namespace {

// The tests that loop over all codes take them from here, so a new code is covered once it is
// added; the expected counts follow from the array's size.
const MCIERROR kCodes[] = {MCIERR_INVALID_DEVICE_ID,
                           MCIERR_UNRECOGNIZED_COMMAND,
                           MCIERR_HARDWARE,
                           MCIERR_INVALID_DEVICE_NAME,
                           MCIERR_DEVICE_OPEN,
                           MCIERR_MISSING_PARAMETER,
                           MCIERR_FILE_NOT_FOUND,
                           MCIERR_FILE_READ,
                           MCIERR_NULL_PARAMETER_BLOCK,
                           MCIERR_INVALID_FILE,
                           MCIERR_SEQ_NOMIDIPRESENT,
                           MCIERR_NO_SOUND_FONT,
                           MCIERR_MIDI_DAMAGED,
                           MCIERR_PLAY_FAILED,
                           MCIERR_SOUND_FONT_DAMAGED};

TEST(MciErrorString, EveryCodeHasItsOwnTextThatFitsTheGamesBuffer) {
    std::set<MCIERROR> codes;
    std::set<std::string> texts;
    for (MCIERROR code : kCodes) {
        char buffer[100];
        // The filler holds no zero byte, so a terminator found later must have been written by the
        // call.
        std::memset(buffer, 'x', sizeof buffer);
        ASSERT_TRUE(mciGetErrorString(code, buffer, sizeof buffer)) << code;
        // strnlen stops at the end of the buffer, so a text without a terminator gives 100 and
        // fails the next check instead of reading on.
        const size_t length = strnlen(buffer, sizeof buffer);
        ASSERT_LT(length, sizeof buffer) << code << ": ended inside the buffer";
        EXPECT_GT(length, 20u) << code;
        EXPECT_EQ(buffer[length - 1], '.') << code << ": a whole sentence, not a cut one";
        codes.insert(code);
        texts.insert(buffer);
    }
    // A set drops duplicates, so two codes with the same value or two with the same text would
    // leave fewer than the 15 entries of the table.
    EXPECT_EQ(codes.size(), std::size(kCodes)) << "codes are distinct";
    EXPECT_EQ(texts.size(), std::size(kCodes)) << "texts are distinct";
}

TEST(MciErrorString, TextsSayWhatWentWrong) {
    struct Case {
        MCIERROR code;
        const char* words;
    };
    // Just the telling words are matched, with case, so the rest of a sentence may be reworded
    // freely.
    const Case cases[] = {{MCIERR_FILE_NOT_FOUND, "not found"},
                          {MCIERR_INVALID_FILE, "not a MIDI file"},
                          {MCIERR_NO_SOUND_FONT, "sound font"},
                          {MCIERR_SOUND_FONT_DAMAGED, "sound font is damaged"},
                          {MCIERR_HARDWARE, "sound output device"},
                          {MCIERR_SEQ_NOMIDIPRESENT, "synthesizer"}};
    for (const Case& c : cases) {
        char buffer[100];
        mciGetErrorString(c.code, buffer, sizeof buffer);
        EXPECT_NE(std::string(buffer).find(c.words), std::string::npos) << buffer;
    }
}

// The platform's own texts hold for every device: they name no library, package or setting of
// one (a device adds its own remedy, as the desktop's names the package to install).
TEST(MciErrorString, ThePlatformsTextsNameNoDevicesRemedy) {
    for (MCIERROR code : kCodes) {
        char buffer[100];
        ASSERT_TRUE(mciGetErrorString(code, buffer, sizeof buffer)) << code;
        const std::string text = buffer;
        // The search is for substrings and heeds case: "installed" would fail as well, while
        // "sound font" in two words, which the test above requires, passes.
        for (const char* word : {"SDL", "install", "soundfont", "FluidSynth", "browser", "page"}) {
            EXPECT_EQ(text.find(word), std::string::npos) << code << ": " << text;
        }
    }
}

TEST(MciErrorString, CutToTheBufferLength) {
    char whole[100];
    ASSERT_TRUE(mciGetErrorString(MCIERR_FILE_NOT_FOUND, whole, sizeof whole));
    // The length includes the terminator: 10 leaves nine characters and 1 leaves an empty string.
    // The comparison at 30 needs the whole text to have at least 29 characters.
    for (UINT length : {1u, 2u, 10u, 30u}) {
        char buffer[40];
        // The buffer is longer than the largest length tried, so the byte just past the limit
        // exists and must keep its filler.
        std::memset(buffer, '#', sizeof buffer);
        ASSERT_TRUE(mciGetErrorString(MCIERR_FILE_NOT_FOUND, buffer, length)) << length;
        EXPECT_EQ(std::string(buffer), std::string(whole, length - 1)) << length;
        EXPECT_EQ(buffer[length], '#') << length << ": nothing written past the length";
    }
}

TEST(MciErrorString, UnknownCodesAndMissingBuffers) {
    char buffer[100];
    // An unknown code returns FALSE yet still fills the buffer, with a text that contains the
    // number.
    EXPECT_FALSE(mciGetErrorString(999, buffer, sizeof buffer));
    EXPECT_NE(std::string(buffer).find("999"), std::string::npos) << buffer;
    EXPECT_FALSE(mciGetErrorString(MCIERR_FILE_NOT_FOUND, nullptr, 100));
    // The call with 999 wrote to this buffer, so the marker is set afresh; with a length of 0
    // there is no room even for a terminator, and it must survive.
    buffer[0] = '#';
    EXPECT_FALSE(mciGetErrorString(MCIERR_FILE_NOT_FOUND, buffer, 0));
    EXPECT_EQ(buffer[0], '#');
}

}  // namespace
