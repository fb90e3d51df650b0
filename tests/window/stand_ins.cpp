#include "stand_ins.h"

#include <algorithm>

#include "window/main_window.h"

// Sound.
int16_t soundsOn = 1;
int16_t voicesOn = 1;
uint32_t songStartTick = 0;
uint32_t titleFlashTick = 0;

// Dialogs.
char playerName[16] = "KID1";
int16_t nameDialogOpen = 0;
int16_t difficultyDialogOpen = 0;

namespace standins {

std::vector<Call>& Calls() {
    static std::vector<Call> calls;
    return calls;
}

int CountOf(const std::string& what) {
    const auto& calls = Calls();
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.what == what; }));
}

}  // namespace standins

using standins::Calls;

void PlayVoice(const char* fileName, unsigned int mode) {
    Calls().push_back({"PlayVoice", fileName, 0, mode});
}

int TMyWindow::LoadSounds() {
    Calls().push_back({"LoadSounds", "", 0, 0});
    return 0;
}

void TMyWindow::FreeSounds() {
    Calls().push_back({"FreeSounds", "", 0, 0});
}

void TMyWindow::PlayEffect(int index, UINT mode) {
    Calls().push_back({"PlayEffect", "", index, mode});
}

bool TMyWindow::IdleAction(long /*idleCount*/) {
    return false;
}

void TMyWindow::ShowHallOfFame(int16_t difficulty, const char* player, int32_t points) {
    Calls().push_back({"ShowHallOfFame", player, points, static_cast<UINT>(difficulty)});
}

void TMyWindow::FlashHallOfFameTitle() {}

void RecordGame(int16_t difficulty, const char* player, int32_t points) {
    Calls().push_back({"RecordGame", player, points, static_cast<UINT>(difficulty)});
}

void ClearBottomFive(int16_t difficulty, const char* player, int32_t points) {
    Calls().push_back({"ClearBottomFive", player, points, static_cast<UINT>(difficulty)});
}

void TMyWindow::AskPlayerName() {
    Calls().push_back({"AskPlayerName", "", 0, 0});
}

bool TMyWindow::RunDifficultyDialog() {
    Calls().push_back({"RunDifficultyDialog", "", 0, 0});
    difficultyDialogOpen = 1;
    return standins::difficultyChosen;
}

void TMyWindow::RunMusicDialog() {
    Calls().push_back({"RunMusicDialog", "", 0, 0});
}

void TMyWindow::RunOptionsDialog() {
    Calls().push_back({"RunOptionsDialog", "", 0, 0});
}
