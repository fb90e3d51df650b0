// The faces of the browser page: Liberation Sans, regular and bold, loaded as web fonts before the
// game starts; every face the game or a dialog asks for is drawn with one of them.
#include "platform/text/font_finder.h"

namespace platform {

std::string FindFontFile(const std::string& face, bool bold, bool italic) {
    (void)face;
    (void)italic;
    return bold ? "LiberationSans-Bold.ttf" : "LiberationSans-Regular.ttf";
}

}  // namespace platform
