// The dialog keyboard: Tab and Shift+Tab walk the tab stops, arrows move within a radio group,
// Space presses or toggles the focused control, Return is the focused button or OK, Escape
// cancels; in an edit box the keys edit its text.
#include <algorithm>

#include "platform/dialogs/dialog_popup.h"

namespace platform {

void DialogPopup::KeyDown(UINT key, bool shift) {
    DialogItem* focused = focus >= 0 ? &items[focus] : nullptr;
    switch (key) {
        case VK_TAB:
            MoveFocus(shift ? -1 : 1);
            return;
        case VK_RETURN:
            // The focused push button, else OK, also where there is no button at all.
            if (focused != nullptr && focused->type == DialogItem::Type::PushButton) {
                Command(focused->source.id);
            } else {
                Command(IDOK);
            }
            return;
        case VK_ESCAPE:
            Command(IDCANCEL);
            return;
        case VK_SPACE:
            if (focused != nullptr && focused->type != DialogItem::Type::Edit) {
                Activate(focus);
            }
            return;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            bool forward = key == VK_RIGHT || key == VK_DOWN;
            if (focused != nullptr && focused->type == DialogItem::Type::Edit) {
                if (key == VK_LEFT || key == VK_RIGHT) {
                    EditKey(*focused, key);
                }
            } else {
                MoveInGroup(forward ? 1 : -1);
            }
            return;
        }
        default:
            if (focused != nullptr && focused->type == DialogItem::Type::Edit) {
                EditKey(*focused, key);
            }
            return;
    }
}

void DialogPopup::MoveFocus(int step) {
    int count = static_cast<int>(items.size());
    for (int n = 1; n <= count; ++n) {
        int index = ((focus < 0 ? (step > 0 ? -1 : 0) : focus) + step * n) % count;
        if (index < 0) {
            index += count;
        }
        if (items[index].tabStop) {
            focus = index;
            items[index].caret = items[index].text.size();
            return;
        }
    }
}

void DialogPopup::MoveInGroup(int step) {
    if (focus < 0 || items[focus].type != DialogItem::Type::RadioButton) {
        return;
    }
    std::vector<int> radios;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].group == items[focus].group &&
            items[i].type == DialogItem::Type::RadioButton) {
            radios.push_back(static_cast<int>(i));
        }
    }
    auto at = std::find(radios.begin(), radios.end(), focus);
    int position = static_cast<int>(at - radios.begin());
    int count = static_cast<int>(radios.size());
    focus = radios[((position + step) % count + count) % count];
    if (items[focus].automatic) {
        CheckRadio(focus);
    }
}

}  // namespace platform
