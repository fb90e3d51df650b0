/*
 * Builds the shared steps of whole-program runs: functions taking a GameScript queue lambdas that
 * run later, when the test calls Run, and each checks the current screen before it sends keys.
 * Since the queuing call has returned by then, its arguments are captured by value and input times
 * are worked out inside the step. The remaining functions supply file lists, boards that end a
 * game with one click, and file contents to compare after a run.
 */
#include "robustness/robot_steps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/headless/headless.h"
#include "platform/multimedia/wav_image.h"
#include "sound/sound.h"
#include "support/source_tree.h"
#include "window/screen_state.h"

namespace robot {

uint32_t Later() {
    // Relative to the clock at the moment of the call, so call it inside a step; called while the
    // script is being built, it would give a time that may be long past when the step runs.
    return headless::Ticks() + 1000;
}

const std::vector<std::string>& EffectFiles() {
    // A function-local static is built on first use and lives until the program ends, so callers
    // may keep pointers or references to the list, even from static initialisation.
    static const std::vector<std::string> files = {"squish.wav", "pop.wav"};
    return files;
}
const std::vector<std::string>& VoiceFiles() {
    static const std::vector<std::string> files = {"topscore.wav", "top10.wav", "waytogo.wav",
                                                   "tryagain.wav", "plyagain.wav"};
    return files;
}
const std::vector<std::string>& SongFiles() {
    static const std::vector<std::string> files = {"A.MID", "2.MID", "BNEW.MID",
                                                   "8.MID", "1.MID", "5.MID"};
    return files;
}

void AnswerName(GameScript& script, const std::string& name) {
    script.Step([name] {
        // A failed ASSERT returns from this lambda only: the step sends no keys, but the script
        // itself is not stopped here.
        ASSERT_EQ(currentScreen, EnterName);
        headless::Type(name);
        headless::Key(VK_RETURN);
    });
}

void ChooseLevel(GameScript& script, int level) {
    script.Step([level] {
        ASSERT_EQ(currentScreen, ChooseDifficulty);
        // OK, Quit, then the first level.
        headless::Key(VK_TAB, Later());
        headless::Key(VK_TAB);
        headless::Key(VK_SPACE);
        // Level 0 needs no arrow, since Space has already picked the first level.
        for (int i = 0; i < level; ++i) {
            headless::Key(VK_DOWN);
        }
        headless::Key(VK_RETURN);
    });
}

void StartSong(GameScript& script, int song, bool missing) {
    // Static because the steps run after StartSong has returned. One pair serves every call, as
    // the first step of a song sets both before that song's later steps read them.
    static size_t boxesBefore = 0;
    static size_t commandsBefore = 0;
    script.Step([song] {
        ASSERT_EQ(currentScreen, Playing);
        boxesBefore = headless::MessageBoxes().size();
        commandsBefore = headless::MciCommands().size();
        headless::Char('m', Later());
        // OK, Cancel, then the songs in table order.
        for (int i = 0; i < song + 2; ++i) {
            headless::Key(VK_TAB);
        }
        headless::Key(VK_SPACE);
        headless::Key(VK_RETURN);
    });
    // A missing song adds two steps, one for the error box and one for the dialog behind it;
    // without the second, the final step would not find the game back on its play screen.
    if (missing) {
        script.Step([song] {
            const auto& boxes = headless::MessageBoxes();
            ASSERT_EQ(boxes.size(), boxesBefore + 1) << SongFiles()[song];
            EXPECT_EQ(boxes.back().text,
                      "A midi music file could not be found on your hard drive, so the music is "
                      "being turned off.");
            EXPECT_EQ(boxes.back().caption, "MCI FILE ERROR");
            EXPECT_EQ(boxes.back().style, MB_ICONEXCLAMATION);
            headless::Key(VK_RETURN);  // the box
        });
        script.Step([] { headless::Key(VK_ESCAPE); });  // the dialog stays open: cancel it
    }
    script.Step([song, missing] {
        EXPECT_EQ(currentScreen, Playing);
        EXPECT_EQ(headless::MessageBoxes().size(), boxesBefore + (missing ? 1 : 0));
        EXPECT_EQ(musicPlaying, missing ? 0 : 1) << SongFiles()[song];
        // The last song the sequencer was asked to open is the one chosen.
        const auto& commands = headless::MciCommands();
        const headless::MciRecord* open = nullptr;
        // Starts at the count taken before the choice, so an open left from an earlier song cannot
        // pass for this one.
        for (size_t i = commandsBefore; i < commands.size(); ++i) {
            if (commands[i].message == MCI_OPEN) {
                open = &commands[i];
            }
        }
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->element, SongFiles()[song]);
        EXPECT_EQ(open->result, missing ? MCIERR_FILE_NOT_FOUND : 0u);
    });
}

const std::vector<std::string>& OneSwapClears() {
    // Only the bottom row holds blocks; swapping the third and fourth makes two lines of three.
    static const std::vector<std::string> board = {"......1", "......1", "......2",
                                                   "......1", "......2", "......2"};
    return board;
}
const std::vector<std::string>& OneSwapLoses() {
    // Three blocks, all different, so no swap can ever bring three alike together.
    static const std::vector<std::string> board = {"......1", "......2", "......3",
                                                   ".......", ".......", "......."};
    return board;
}
void ClickToEnd() {
    headless::MouseMove(CellCentreX(2), CellCentreY(6));
    headless::LeftClick(CellCentreX(2), CellCentreY(6));
}

std::string ReadFile(const std::string& name) {
    // Binary mode keeps the CR LF line ends as they are on disk. A file that cannot be opened
    // reads as an empty string, the same as an empty file.
    std::ifstream file(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> FolderContent() {
    std::map<std::string, std::string> content;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        // Folders are only marked, not entered. The map sorts by name, so two snapshots compare
        // equal whatever order the directory is listed in.
        content[name] = entry.is_directory() ? "<folder>" : ReadFile(name);
    }
    return content;
}

uint32_t AssetSoundLength(const std::string& name) {
    // Reads from the source tree, so the length is known even when a test has deleted the run's
    // own copy. A file that does not parse gives 0.
    const std::string text = ReadFile(support::SourcePath("assets/" + name));
    platform::WavImage wav;
    if (!platform::ParseWavImage(reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                 &wav)) {
        return 0;
    }
    return wav.LengthMs();
}

}  // namespace robot
