// Steps of whole runs on the headless device, shared by the robustness tests: the name and
// difficulty dialogs answered from the keyboard, songs chosen in the music dialog, boards that end
// a game at once, and a look at every file of the run's folder.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "window/game_script.h"

namespace robot {

// Well past the input guard of the screen or dialog before.
uint32_t Later();

const std::vector<std::string>& EffectFiles();  // squish.wav, pop.wav
const std::vector<std::string>& VoiceFiles();   // the five voices
const std::vector<std::string>& SongFiles();    // the six songs, in the music dialog's order

// The name dialog answered with `name`.
void AnswerName(GameScript& script, const std::string& name);
// The difficulty dialog answered with `level` from the keyboard (Tab to the first level, Space,
// arrows down), whatever it had preselected.
void ChooseLevel(GameScript& script, int level);
// On the play screen: the music dialog opened with M and the song chosen with OK. A missing song
// keeps the dialog open behind its error box; the box is answered and the dialog cancelled.
void StartSong(GameScript& script, int song, bool missing);

// Boards that end the game with the next click at ClickToEnd().
const std::vector<std::string>& OneSwapClears();
const std::vector<std::string>& OneSwapLoses();
void ClickToEnd();

// Every file of the current directory with its content.
std::map<std::string, std::string> FolderContent();
std::string ReadFile(const std::string& name);

// The play time of a WAV file of the game's assets, as the sound channel reports it.
uint32_t AssetSoundLength(const std::string& name);

}  // namespace robot
