// Finding the font files that stand in for the faces asked for.
#pragma once

#include <string>

namespace platform {

// The file of the installed font that best stands in for the family ("Arial" finds its metric
// twin Liberation Sans; no family is Liberation Sans); empty when fontconfig finds nothing.
std::string FindFontFile(const std::string& face, bool bold, bool italic);

}  // namespace platform
