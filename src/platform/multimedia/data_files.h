// Where the sounds and music that the game names by bare file name are read from: the current
// directory first (where the score files live too), then the folder of the installed game.
#pragma once

#include <string>

namespace platform {

// The installed game's folder of sounds and music: $KELVANE_DATA_DIR when it is set (set but
// empty: no such folder), else the folder the program was built to be installed with.
std::string InstalledDataFolder();

// The path to open for `name`. A bare name is used as it stands when the current directory has
// it, else taken from `dataFolder` when that folder has it; a name with a folder in it, or one
// found in neither place, is used as it stands, so that opening it fails as it would have.
std::string FindDataFile(const char* name, const std::string& dataFolder);
// The same in InstalledDataFolder().
std::string FindDataFile(const char* name);

}  // namespace platform
