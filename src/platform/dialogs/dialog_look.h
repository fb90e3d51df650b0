// The three-dimensional grey look of dialogs and message boxes: frames, caption bar, close box,
// bevels and focus marks, drawn into a popup's surface; text goes through the drawing services.
#pragma once

#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/framework/framework.h"

namespace platform::look {

inline constexpr uint32_t kFace = 0xC0C0C0;
inline constexpr uint32_t kShadow = 0x808080;
inline constexpr uint32_t kHighlight = 0xFFFFFF;
inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kWindow = 0xFFFFFF;
inline constexpr uint32_t kCaption = 0x000080;
inline constexpr uint32_t kCaptionText = 0xFFFFFF;
// The caption of a popup with another one open over it.
inline constexpr uint32_t kInactiveCaption = 0xFFFFFF;
inline constexpr uint32_t kInactiveCaptionText = 0x000000;
inline constexpr int kCaptionHeight = 18;  // the bar; a black line below it

// Pixel painting, clipped to the surface; rectangles are left..right-1 x top..bottom-1.
void Fill(Surface& s, const TRect& r, uint32_t colour);
void FrameRect(Surface& s, const TRect& r, uint32_t colour);
// A one-pixel bevel: the top and left edges in one colour, the bottom and right in another.
void Bevel(Surface& s, const TRect& r, uint32_t topLeft, uint32_t bottomRight);
void DottedRect(Surface& s, const TRect& r);
void Put(Surface& s, int x, int y, uint32_t colour);
// Whether (x, y) lies in left..right-1 x top..bottom-1.
bool Inside(const TRect& r, int x, int y);
// The rectangle `by` pixels in from each side.
TRect Inset(const TRect& r, int by);

// How a popup's frame looks, from its window style.
struct FrameStyle {
    int border = 0;         // frame thickness on every side
    bool caption = false;   // WS_CAPTION (= WS_BORDER | WS_DLGFRAME)
    bool closeBox = false;  // the caption's close box (WS_SYSMENU)
};
FrameStyle FrameStyleFor(DWORD style);
// The client area's top-left inside the window, and the window size for a client size.
TPoint ClientOffset(const FrameStyle& frame);
TPoint WindowSize(const FrameStyle& frame, int clientWidth, int clientHeight);
// The close box, window coordinates (empty without one).
TRect CloseBoxRect(const FrameStyle& frame);
// Whether a screen point lies on the close box of a window at `windowRect` (screen coordinates).
bool OnCloseBox(const FrameStyle& frame, const TRect& windowRect, int screenX, int screenY);
// Draws frame, caption bar with its centred caption, close box and the grey client face. The
// caption bar is the active one unless another popup is open over this one.
void DrawFrame(HWND popup, const FrameStyle& frame, const std::string& caption);

// Text on a popup in the dialog font, client coordinates. The font has the cell height and the
// average character width (one horizontal base unit, 4 dialog units) of the dialog's point size.
class TextPainter {
  public:
    TextPainter(HWND popup, TPoint clientOffset, int cellHeight, int averageWidth,
                bool bold = true);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    int Width(const std::string& text) const;
    int Height() const { return cellHeight_; }
    // With a clipping rectangle (client coordinates) nothing is drawn outside it.
    void Draw(int x, int y, const std::string& text, uint32_t colour, uint32_t background,
              const TRect* clip = nullptr);
    // Breaks text into lines no wider than `width` at blanks (and at line ends in the text).
    std::vector<std::string> Wrap(const std::string& text, int width) const;

  private:
    HWND popup_;
    HDC dc_;
    HFONT font_;
    HGDIOBJ oldFont_;
    TPoint offset_;
    int cellHeight_;
};

// How a push button is drawn: with a second black outline when it is the one Return presses,
// pushed in while the mouse holds it, with a dotted mark around its label when focused, and with
// the first letter underlined when that letter answers it.
struct ButtonLook {
    bool thick = false;
    bool pressed = false;
    bool focused = false;
    bool underlineFirst = false;
};
// A push button at `rect` (client coordinates) with its label centred, on the surface of a popup
// whose client area starts at `clientOffset`.
void DrawPushButton(Surface& s, TextPainter& text, TPoint clientOffset, const TRect& rect,
                    const std::string& label, const ButtonLook& look);

// The dialog font's cell height for a point size ("MS Sans Serif" 8 pt: 13 pixels, 9 pt: 15).
int CellHeightForPoints(int points);
// The font of captions and message boxes: the 8-point dialog font, 13-pixel cells 6 wide.
inline constexpr int kBoxCellHeight = 13;
inline constexpr int kBoxAverageWidth = 6;
// Pixels per 4 horizontal and per 8 vertical dialog units for a point size.
void BaseUnitsForPoints(int points, int& perFourX, int& perEightY);

}  // namespace platform::look
