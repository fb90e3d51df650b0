/*
 * Copies the recorded message boxes field by field into ShownMessage values, keeping their order.
 */
#include "message_log.h"

#include "platform/headless/headless.h"

std::vector<ShownMessage> ShownMessages() {
    std::vector<ShownMessage> shown;
    for (const headless::MessageBoxRecord& box : headless::MessageBoxes()) {
        shown.push_back({box.text, box.caption, box.style, box.owner});
    }
    return shown;
}
