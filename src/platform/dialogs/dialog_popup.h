// A running dialog: its controls from the template, focus and keyboard, mouse and drawing.
#pragma once

#include <string>
#include <vector>

#include "platform/core/popup.h"
#include "platform/dialogs/dialog_look.h"
#include "platform/dialogs/dialog_template.h"
#include "platform/dialogs/dialogs.h"

namespace platform {

struct DialogItem {
    enum class Type { PushButton, CheckBox, RadioButton, GroupBox, Static, Edit, Other };
    ControlTemplate source;
    Type type = Type::Other;
    TRect rect;  // client coordinates of the dialog
    int group = 0;
    bool tabStop = false;
    bool isDefault = false;   // BS_DEFPUSHBUTTON
    bool automatic = false;   // BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON
    bool autoScroll = false;  // ES_AUTOHSCROLL
    UINT check = BF_UNCHECKED;
    std::string text;
    size_t caret = 0;
    size_t limit = 30000;
    bool pressed = false;
    TWindow* object = nullptr;  // the control object attached to it, if any
};

class DialogPopup : public Popup {
  public:
    DialogPopup(TDialog* dialog, DialogTemplate dialogTemplate);

    // Window geometry from the template, placed relative to the owner's client area.
    void Layout(WindowObject* window, WindowObject* owner);
    // The controls of the template, the control objects attached by id, the first tab stop focused.
    void CreateItems();
    DialogItem* Find(int id);

    void Render() override;
    void HandleInput(const PopupInput& input) override;
    int CancelResult() const override { return IDCANCEL; }

    bool CanFocus(const DialogItem& item) const;
    // Sets the text of an edit item within its limits.
    void SetItemText(DialogItem& item, const std::string& text);

    std::vector<DialogItem> items;
    int focus = -1;

  private:
    void Command(int id);
    // Keyboard.
    void KeyDown(UINT key, bool shift);
    void MoveFocus(int step);
    void MoveInGroup(int step);
    void Activate(int index);  // a click or Space on a control
    void CheckRadio(int index);
    // Mouse, screen coordinates.
    void MouseDown(int screenX, int screenY);
    void MouseMove(int screenX, int screenY);
    void MouseUp(int screenX, int screenY);
    int ItemAt(int clientX, int clientY) const;
    TPoint ToClient(int screenX, int screenY) const;
    // Edit boxes.
    void EditKey(DialogItem& item, UINT key);
    void EditChar(DialogItem& item, unsigned char c);
    bool Fits(const DialogItem& item, const std::string& text);
    int InnerEditWidth(const DialogItem& item) const;
    size_t CaretNearest(const DialogItem& item, int clientX);
    // Drawing.

    void DrawItem(look::TextPainter& text, const DialogItem& item, bool focused);
    void DrawButton(look::TextPainter& text, const DialogItem& item, bool focused);
    void DrawCheck(look::TextPainter& text, const DialogItem& item, bool focused);
    void DrawGroup(look::TextPainter& text, const DialogItem& item);
    void DrawStatic(look::TextPainter& text, const DialogItem& item);
    void DrawEdit(look::TextPainter& text, const DialogItem& item, bool focused);
    bool IsDefaultLooking(int index) const;

    TDialog* dialog_;
    DialogTemplate template_;
    look::FrameStyle frame_;
    int perFourX_ = 6;
    int perEightY_ = 13;
    int cellHeight_ = 13;
    int capture_ = -1;
    bool closeCaptured_ = false;
};

}  // namespace platform
