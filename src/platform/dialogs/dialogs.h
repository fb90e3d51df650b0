// Dialogs and controls: modal dialogs from templates with their controls, and message boxes.
#pragma once

#include "platform/framework/framework.h"

// Modal message box owned by `owner` (may be null), centred on the screen. Returns IDOK, IDYES or
// IDNO. Runs a nested message loop in which the owner's Paint still runs and nothing else of it.
int MessageBox(HWND owner, const char* text, const char* caption, UINT style);

class TDialog : public TWindow {
  public:
    TDialog(TWindow* parent, int resourceId, TModule* module = nullptr);
    ~TDialog() override;

    // Runs the dialog modally; IDOK or IDCANCEL.
    virtual int Execute();
    // Creates the controls of the template and transfers the buffer into them.
    void SetupWindow() override;
    bool CanClose() override;
    // IDOK (also Return, with or without a default button): CloseWindow(IDOK): CanClose, then the
    // controls' data is copied into the transfer buffer and the dialog ends with IDOK.
    virtual void CmOk();
    // IDCANCEL (also Escape and the caption's close box): Destroy(IDCANCEL), no CanClose.
    virtual void CmCancel();
    void CloseWindow(int retVal = IDOK) override;
    void Destroy(int retVal = IDCANCEL) override;
    // The buffer holds one field per control object that transfers, in construction order: a TEdit
    // its text (textLength bytes), a TCheckBox a WORD check state; group boxes transfer nothing.
    void SetTransferBuffer(void* buffer) { transferBuffer_ = buffer; }

    int GetResourceId() const { return resourceId_; }

  private:
    int resourceId_;
    void* transferBuffer_ = nullptr;
};

// A control object made with new belongs to its parent dialog, which deletes it; a control that
// is a member of its dialog takes itself off the dialog when it is destroyed.
class TControl : public TWindow {
  public:
    TControl(TWindow* parent, int resourceId);
    int GetId() const { return id_; }

  private:
    int id_;
};

class TEdit : public TControl {
  public:
    // At most textLength - 1 characters can be typed; without automatic scrolling, typing also
    // stops when the box is full.
    TEdit(TWindow* parent, int resourceId, uint textLength);
    int GetText(char* buffer, int size) const;
    void SetText(const char* text);
    uint GetTextLength() const { return textLength_; }

  private:
    uint textLength_;
};

class TGroupBox : public TControl {
  public:
    TGroupBox(TWindow* parent, int resourceId);
};

// Drives check boxes and automatic radio buttons (groups by WS_GROUP in the template).
class TCheckBox : public TControl {
  public:
    TCheckBox(TWindow* parent, int resourceId, TGroupBox* group = nullptr);
    uint GetCheck() const;
    void SetCheck(uint state);
};
