// The push buttons of dialogs and message boxes.
#include "platform/dialogs/dialog_look.h"

namespace platform::look {

// Paints one button from the outside in: face, black outline, an extra outline if thick, bevel,
// then label, underline and focus dots. The rectangle comes in client coordinates; direct pixel
// work adds the offset o, while the text painter gets client positions.
void DrawPushButton(Surface& s, TextPainter& text, TPoint o, const TRect& rect,
                    const std::string& label, const ButtonLook& look) {
    TRect r(rect.left + o.x, rect.top + o.y, rect.right + o.x, rect.bottom + o.y);
    Fill(s, r, kFace);
    FrameRect(s, r, kBlack);
    // Rounded corners: the corner pixels keep the dialog face.
    Put(s, r.left, r.top, kFace);
    Put(s, r.right - 1, r.top, kFace);
    Put(s, r.left, r.bottom - 1, kFace);
    Put(s, r.right - 1, r.bottom - 1, kFace);
    TRect inner = Inset(r, 1);
    if (look.thick) {
        FrameRect(s, inner, kBlack);
        inner = Inset(inner, 1);
    }
    if (look.pressed) {
        Bevel(s, inner, kShadow, kFace);
    } else {
        Bevel(s, inner, kHighlight, kShadow);
        Bevel(s, Inset(inner, 1), kFace, kShadow);
    }
    const int width = text.Width(label);
    // A pressed label moves one pixel right and down, and its underline and focus dots follow,
    // since they are placed from x and y. In a button 60 wide, a label 30 wide starts at 15, or 16
    // when pressed.
    const int shift = look.pressed ? 1 : 0;
    const int x = rect.left + (rect.Width() - width) / 2 + shift;
    const int y = rect.top + (rect.Height() - text.Height()) / 2 + shift;
    // The label is cut off inside the button's outline and bevel.
    const TRect room = Inset(rect, 2);
    text.Draw(x, y, label, kBlack, kFace, &room);
    if (look.underlineFirst && !label.empty()) {
        const int letter = text.Width(label.substr(0, 1));
        for (int i = 0; i < letter; ++i) {
            Put(s, x + o.x + i, y + o.y + text.Height() - 1, kBlack);
        }
    }
    if (look.focused) {
        DottedRect(s, TRect(x + o.x - 2, y + o.y, x + o.x + width + 2, y + o.y + text.Height()));
    }
}

}  // namespace platform::look
