// TWindow: the framework's window object and its record in the core.
#include <algorithm>

#include "platform/core/core_state.h"
#include "platform/core/popup.h"
#include "platform/core/recorder.h"
#include "platform/framework/framework.h"

using platform::Core;

// The record made here is owned by this object and entered in the core's window list; the
// destructor takes it out again and frees it. A null title becomes an empty caption.
TWindow::TWindow(TWindow* parent, const char* title, TModule* module) : parent_(parent) {
    (void)module;
    handle_ = new WindowObject;
    handle_->window = this;
    handle_->parent = parent != nullptr ? parent->GetHandle() : nullptr;
    handle_->caption = title != nullptr ? title : "";
    Core().windows.push_back(handle_);
}

TWindow::~TWindow() {
    // A window owns the control objects made with it as their parent.
    std::vector<TWindow*> owned;
    // Each child's destructor erases itself from its parent's children. Swapping the list into a
    // local first leaves that erase an empty list to work on, instead of changing the vector this
    // loop walks.
    owned.swap(handle_->children);
    for (TWindow* child : owned) {
        delete child;
    }
    auto& core = Core();
    if (parent_ != nullptr && platform::IsKnownWindow(parent_->GetHandle())) {
        auto& siblings = parent_->GetHandle()->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // The core's main window slot, popup list and window list hold raw pointers to the record, so
    // they must let go of it before it is deleted.
    if (core.mainWindow == handle_) {
        core.mainWindow = nullptr;
    }
    core.popups.erase(std::remove(core.popups.begin(), core.popups.end(), handle_),
                      core.popups.end());
    core.windows.erase(std::remove(core.windows.begin(), core.windows.end(), handle_),
                       core.windows.end());
    delete handle_;
    handle_ = nullptr;
}

void TWindow::SetupWindow() {}

bool TWindow::CanClose() {
    return true;
}

void TWindow::CloseWindow(int retVal) {
    // CanClose can veto the closing here; calling Destroy directly skips that question.
    if (CanClose()) {
        Destroy(retVal);
    }
}

void TWindow::Destroy(int retVal) {
    (void)retVal;
    // Only marks the record; the object and its handle live on until the destructor runs.
    // RunMainLoop ends once it sees this flag on the main window.
    handle_->destroyed = true;
    handle_->shown = false;
    Core().viewDirty = true;
}

void TWindow::SetCaption(const char* caption) {
    std::string text = caption != nullptr ? caption : "";
    handle_->caption = text;
    auto& core = Core();
    if (core.mainWindow == handle_) {
        platform::Records().MainCaption(text);
        platform::CurrentDevice().SetTitle(text);
    }
    if (handle_->popup != nullptr) {
        handle_->popup->Render();
        core.viewDirty = true;
    }
}

const char* TWindow::GetCaption() const {
    // Points into the record's own string, so it holds only until the caption is next set or the
    // window is deleted.
    return handle_->caption.c_str();
}

void TWindow::Invalidate(bool erase) {
    InvalidateRect(handle_, nullptr, erase ? TRUE : FALSE);
}

void TWindow::GetWindowRect(TRect& rect) const {
    rect = handle_->rect;
}

TRect TWindow::GetWindowRect() const {
    return handle_->rect;
}

bool TWindow::MoveWindow(int x, int y, int width, int height, bool repaint) {
    (void)repaint;  // popups are drawn by the core; the frame repaints on request only
    TRect& rect = handle_->rect;
    TRect& client = handle_->client;
    // The differences must be taken before rect is overwritten, because rect refers to the record
    // itself. The client area shifts by the same offset and grows by the same amount, which keeps
    // the borders: moving x from 10 to 30 while widening from 200 to 220 adds 20 to client.left
    // and 40 to client.right.
    int dx = x - rect.left;
    int dy = y - rect.top;
    int dw = width - rect.Width();
    int dh = height - rect.Height();
    rect = TRect(x, y, x + width, y + height);
    client =
        TRect(client.left + dx, client.top + dy, client.right + dx + dw, client.bottom + dy + dh);
    if (handle_->popup != nullptr) {
        // A mere move keeps the surface; a new size needs a new one, with negative sides taken as
        // 0.
        if (dw != 0 || dh != 0) {
            handle_->surface.Resize(std::max(0, width), std::max(0, height), 0xC0C0C0u);
        }
        handle_->popup->Render();
    }
    Core().viewDirty = true;
    return true;
}

const TResponseTableEntry* TWindow::GetResponseTable() const {
    // The entry with message 0 ends the scan in DispatchToWindow, so a window without its own
    // table ignores every message.
    static const TResponseTableEntry none[] = {{0, nullptr}};
    return none;
}
