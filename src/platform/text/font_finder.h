// Finding font files for the faces the game and the dialogs ask for.
#pragma once

#include <string>

namespace platform {

// The file of the installed font that best stands in for `face` ("Arial" finds its metric twin
// Liberation Sans; "MS Sans Serif" and "System" are drawn with Liberation Sans); empty when
// fontconfig finds nothing.
std::string FindFontFile(const std::string& face, bool bold, bool italic);

}  // namespace platform
