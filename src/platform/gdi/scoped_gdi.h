// Scoped guards for drawing: a window's context, a memory context, a drawing object the guard
// owns, and an object selected into a context. Each gives back what it holds when it goes out of
// scope, so a drawing needs no release on any path. Declare them in the order they are made (the
// context, then the object, then its selection): they are undone in the reverse order, the
// selection before its object is deleted and both before the context goes.
#pragma once

#include "platform/gdi/gdi.h"

namespace platform {

// GetDC ... ReleaseDC.
class WindowDC {
  public:
    explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDC() { ReleaseDC(window_, dc_); }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    operator HDC() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// CreateCompatibleDC ... DeleteDC.
class MemoryDC {
  public:
    explicit MemoryDC(HDC like) : dc_(CreateCompatibleDC(like)) {}
    ~MemoryDC() { DeleteDC(dc_); }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    operator HDC() const { return dc_; }

  private:
    HDC dc_;
};

// A pen, brush, font or bitmap that is deleted with the guard.
class OwnedObject {
  public:
    explicit OwnedObject(HGDIOBJ object) : object_(object) {}
    ~OwnedObject() {
        if (object_ != nullptr)
            DeleteObject(object_);
    }
    OwnedObject(const OwnedObject&) = delete;
    OwnedObject& operator=(const OwnedObject&) = delete;
    operator HGDIOBJ() const { return object_; }

  private:
    HGDIOBJ object_;
};

// SelectObject, and the object it replaced selected again at the end.
class Selection {
  public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(dc_, previous_); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace platform
