// The dialog mouse: a button or box is pressed while the mouse holds it and acts when it is let
// go over it; a click in an edit box places the caret; the caption's close box cancels.
#include "platform/dialogs/dialog_popup.h"

namespace platform {

TPoint DialogPopup::ToClient(int screenX, int screenY) const {
    return TPoint(screenX - window->client.left, screenY - window->client.top);
}

int DialogPopup::ItemAt(int x, int y) const {
    for (size_t i = 0; i < items.size(); ++i) {
        if (CanFocus(items[i]) && look::Inside(items[i].rect, x, y)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void DialogPopup::MouseDown(int screenX, int screenY) {
    if (look::OnCloseBox(frame_, window->rect, screenX, screenY)) {
        closeCaptured_ = true;
        return;
    }
    TPoint p = ToClient(screenX, screenY);
    capture_ = ItemAt(p.x, p.y);
    if (capture_ < 0) {
        return;
    }
    DialogItem& item = items[capture_];
    focus = capture_;
    item.pressed = true;
    if (item.type == DialogItem::Type::Edit) {
        item.caret = CaretNearest(item, p.x);
        item.pressed = false;
        capture_ = -1;
    }
}

void DialogPopup::MouseMove(int screenX, int screenY) {
    if (capture_ >= 0) {
        TPoint p = ToClient(screenX, screenY);
        items[capture_].pressed = look::Inside(items[capture_].rect, p.x, p.y);
    }
}

void DialogPopup::MouseUp(int screenX, int screenY) {
    if (closeCaptured_) {
        closeCaptured_ = false;
        if (look::OnCloseBox(frame_, window->rect, screenX, screenY)) {
            Command(IDCANCEL);
        }
        return;
    }
    if (capture_ < 0) {
        return;
    }
    int index = capture_;
    capture_ = -1;
    items[index].pressed = false;
    TPoint p = ToClient(screenX, screenY);
    if (look::Inside(items[index].rect, p.x, p.y)) {
        Activate(index);
    }
}

}  // namespace platform
