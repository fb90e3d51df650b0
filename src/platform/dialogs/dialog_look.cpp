// The grey three-dimensional look shared by dialogs and message boxes.
#include "platform/dialogs/dialog_look.h"

#include <algorithm>

#include "platform/core/core_state.h"
#include "platform/gdi/gdi.h"

namespace platform::look {

namespace {
// Put, Fill and Bevel write pixels straight to a surface and drop what lies outside it, while
// TextPainter draws and measures text through a device context. FrameStyleFor turns style bits
// into a FrameStyle, from which the client offset, the window size, the close box and DrawFrame
// are all derived, so what is drawn and what can be clicked agree. Colours are kept with red in
// the high of three bytes; ToColorRef reorders them for the GDI calls, where red is the low byte.
COLORREF ToColorRef(uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// A popup not yet open counts as the one on top: it is drawn just before it opens there.
bool Covered(HWND popup) {
    const auto& popups = Core().popups;
    const auto at = std::find(popups.begin(), popups.end(), popup);
    // With A and B open in this order, only A is covered.
    return at != popups.end() && at + 1 != popups.end();
}
}  // namespace

void Put(Surface& s, int x, int y, uint32_t colour) {
    if (s.Contains(x, y)) {
        s.At(x, y) = colour;
    }
}

void Fill(Surface& s, const TRect& r, uint32_t colour) {
    // The rectangle is cut to the surface once, so the loops need no check per pixel. One that
    // lies wholly outside leaves an empty range and writes nothing.
    int x0 = std::max<int>(0, r.left), x1 = std::min<int>(s.width, r.right);
    int y0 = std::max<int>(0, r.top), y1 = std::min<int>(s.height, r.bottom);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            s.At(x, y) = colour;
        }
    }
}

void Bevel(Surface& s, const TRect& r, uint32_t topLeft, uint32_t bottomRight) {
    // Without this test an empty rectangle would still get lines, since right - 1 then lies to the
    // left of its left edge.
    if (r.right <= r.left || r.bottom <= r.top) {
        return;
    }
    for (int x = r.left; x < r.right; ++x) {
        Put(s, x, r.top, topLeft);
        Put(s, x, r.bottom - 1, bottomRight);
    }
    for (int y = r.top; y < r.bottom; ++y) {
        Put(s, r.left, y, topLeft);
        Put(s, r.right - 1, y, bottomRight);
    }
    // Both shared corners belong to the lower right edge; the column loop has just put topLeft on
    // the lower left one.
    Put(s, r.right - 1, r.top, bottomRight);
    Put(s, r.left, r.bottom - 1, bottomRight);
}

void FrameRect(Surface& s, const TRect& r, uint32_t colour) {
    Bevel(s, r, colour, colour);
}

bool Inside(const TRect& r, int x, int y) {
    // Right and bottom are exclusive, so an empty rectangle contains no point.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

TRect Inset(const TRect& r, int by) {
    return TRect(r.left + by, r.top + by, r.right - by, r.bottom - by);
}

void DottedRect(Surface& s, const TRect& r) {
    for (int x = r.left; x < r.right; x += 2) {
        Put(s, x, r.top, kBlack);
        Put(s, x, r.bottom - 1, kBlack);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        Put(s, r.left, y, kBlack);
        Put(s, r.right - 1, y, kBlack);
    }
}

FrameStyle FrameStyleFor(DWORD style) {
    FrameStyle frame;
    // WS_CAPTION is made of WS_BORDER and WS_DLGFRAME, so both bits must be set; testing for
    // non-zero would take a plain border for a caption. A window with a caption thus always gets
    // the thick border of 4 below.
    frame.caption = (style & WS_CAPTION) == WS_CAPTION;
    bool thick = (style & WS_DLGFRAME) != 0 || (style & DS_MODALFRAME) != 0;
    frame.border = thick ? 4 : (style & WS_BORDER) != 0 ? 1 : 0;
    frame.closeBox = frame.caption && (style & WS_SYSMENU) != 0;
    return frame;
}

TPoint ClientOffset(const FrameStyle& frame) {
    // The additional pixel is the black line that DrawFrame puts under the caption.
    return TPoint(frame.border, frame.border + (frame.caption ? kCaptionHeight + 1 : 0));
}

TPoint WindowSize(const FrameStyle& frame, int clientWidth, int clientHeight) {
    TPoint offset = ClientOffset(frame);
    // offset.y already holds the upper border and the caption, so only the lower border is added
    // to the height.
    return TPoint(clientWidth + 2 * frame.border, clientHeight + offset.y + frame.border);
}

TRect CloseBoxRect(const FrameStyle& frame) {
    if (!frame.closeBox) {
        // The empty rectangle makes OnCloseBox false at every point.
        return TRect();
    }
    int b = frame.border;
    return TRect(b, b, b + kCaptionHeight, b + kCaptionHeight);
}

bool OnCloseBox(const FrameStyle& frame, const TRect& windowRect, int screenX, int screenY) {
    return Inside(CloseBoxRect(frame), screenX - windowRect.left, screenY - windowRect.top);
}

void DrawFrame(HWND popup, const FrameStyle& frame, const std::string& caption) {
    Surface* s = WindowSurface(popup);
    if (s == nullptr) {
        return;
    }
    TRect all(0, 0, s->width, s->height);
    Fill(*s, all, kFace);
    if (frame.border >= 1) {
        FrameRect(*s, all, kBlack);
    }
    // The four pixels of the border are the black line, the raised edge, one pixel left in the
    // face colour and the sunken edge at 3.
    if (frame.border >= 4) {
        // The raised dialog frame: a light edge outside, a dark edge inside.
        Bevel(*s, TRect(1, 1, s->width - 1, s->height - 1), kHighlight, kShadow);
        Bevel(*s, TRect(3, 3, s->width - 3, s->height - 3), kShadow, kHighlight);
    }
    if (!frame.caption) {
        return;
    }
    int b = frame.border;
    TRect bar(b, b, s->width - b, b + kCaptionHeight);
    const bool covered = Covered(popup);
    const uint32_t barColour = covered ? kInactiveCaption : kCaption;
    Fill(*s, bar, barColour);
    for (int x = b; x < s->width - b; ++x) {
        Put(*s, x, b + kCaptionHeight, kBlack);
    }
    int textLeft = bar.left;
    if (frame.closeBox) {
        TRect box = CloseBoxRect(frame);
        Fill(*s, box, kFace);
        for (int y = box.top; y < box.bottom; ++y) {
            Put(*s, box.right, y, kBlack);
        }
        // The bar of the close box, with its shadow.
        Fill(*s, TRect(box.left + 4, box.top + 7, box.right - 3, box.top + 10), kHighlight);
        // The frame covers rows 6 to 10 around the light rows 7 to 9, and the shadow follows on
        // row 11.
        FrameRect(*s, TRect(box.left + 3, box.top + 6, box.right - 2, box.top + 11), kBlack);
        for (int x = box.left + 4; x < box.right - 1; ++x) {
            Put(*s, x, box.top + 11, kShadow);
        }
        textLeft = box.right + 1;
    }
    if (!caption.empty()) {
        // The offset is zero because the caption is placed from the window's corner, not from the
        // client area.
        TextPainter text(popup, TPoint(0, 0), kBoxCellHeight, kBoxAverageWidth);
        int width = text.Width(caption);
        // The caption is centred in the room right of the close box. For a caption that is too
        // long the difference is negative, and the 0 keeps its start visible instead of moving it
        // left.
        int x = textLeft + std::max(0, (static_cast<int>(bar.right) - textLeft - width) / 2);
        int y = bar.top + (kCaptionHeight - text.Height()) / 2;
        // A caption longer than the bar is cut at its end.
        TRect room(textLeft, bar.top, bar.right, bar.bottom);
        text.Draw(x, y, caption, covered ? kInactiveCaptionText : kCaptionText, barColour, &room);
    }
}

TextPainter::TextPainter(HWND popup, TPoint clientOffset, int cellHeight, int averageWidth,
                         bool bold)
    : popup_(popup), offset_(clientOffset), cellHeight_(cellHeight) {
    dc_ = GetDC(popup);
    font_ = CreateFont(cellHeight, averageWidth, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0,
                       ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                       VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    oldFont_ = dc_ != nullptr && font_ != nullptr ? SelectObject(dc_, font_) : nullptr;
}

TextPainter::~TextPainter() {
    if (dc_ != nullptr) {
        if (oldFont_ != nullptr) {
            // The old font goes back first, since a font must not be deleted while it is still
            // selected into a device context.
            SelectObject(dc_, oldFont_);
        }
        ReleaseDC(popup_, dc_);
    }
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
}

int TextPainter::Width(const std::string& text) const {
    if (text.empty()) {
        return 0;
    }
    SIZE size{0, 0};
    if (dc_ == nullptr ||
        !GetTextExtentPoint(dc_, text.c_str(), static_cast<int>(text.size()), &size)) {
        // Without a measurement, half the cell height stands for each character: 5 characters at
        // height 13 give 5 * 6 = 30.
        return static_cast<int>(text.size()) * (cellHeight_ / 2);
    }
    return size.cx;
}

void TextPainter::Draw(int x, int y, const std::string& text, uint32_t colour, uint32_t background,
                       const TRect* clip) {
    if (dc_ == nullptr || text.empty()) {
        return;
    }
    SetTextColor(dc_, ToColorRef(colour));
    SetBkColor(dc_, ToColorRef(background));
    if (clip == nullptr) {
        TextOut(dc_, x + offset_.x, y + offset_.y, text.c_str(), static_cast<int>(text.size()));
        return;
    }
    RECT room{clip->left + offset_.x, clip->top + offset_.y, clip->right + offset_.x,
              clip->bottom + offset_.y};
    ExtTextOut(dc_, x + offset_.x, y + offset_.y, ETO_CLIPPED, &room, text.c_str(),
               static_cast<int>(text.size()));
}

// Splits at line feeds, then at blanks, and inside a word only when it is too wide by itself. The
// result has at least one line: an empty text gives one empty line, and a line feed at the end
// adds another.
std::vector<std::string> TextPainter::Wrap(const std::string& text, int width) const {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? end : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') {
            paragraph.pop_back();
        }
        std::string line;
        size_t i = 0;
        while (i <= paragraph.size()) {
            size_t blank = paragraph.find(' ', i);
            std::string word = paragraph.substr(i, blank == std::string::npos ? blank : blank - i);
            std::string candidate = line.empty() ? word : line + " " + word;
            // With equally wide characters and room for 10, "one two three" becomes "one two" and
            // "three".
            if (!line.empty() && Width(candidate) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            // A single word wider than the line is broken where it no longer fits.
            while (Width(line) > width && line.size() > 1) {
                size_t fit = line.size() - 1;
                while (fit > 1 && Width(line.substr(0, fit)) > width) {
                    --fit;
                }
                lines.push_back(line.substr(0, fit));
                line = line.substr(fit);
            }
            if (blank == std::string::npos) {
                break;
            }
            i = blank + 1;
        }
        lines.push_back(line);
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

int CellHeightForPoints(int points) {
    if (points <= 0) {
        return 16;  // the system font
    }
    // Adding 36 before dividing by 72 rounds to the nearest pixel: 12 points give 1188 / 72 = 16,
    // and 2 more make 18. For 9 points the formula would give 14, so that size is set by hand.
    return points == 8 ? 13 : points == 9 ? 15 : (points * 96 + 36) / 72 + 2;
}

void BaseUnitsForPoints(int points, int& perFourX, int& perEightY) {
    if (points == 8) {
        perFourX = 6;
        perEightY = 13;
    } else if (points == 9) {
        perFourX = 7;
        perEightY = 15;
    } else {
        perEightY = CellHeightForPoints(points);
        // Keeps the ratio of 6 to 13 found at 8 points, rounded: a height of 18 gives (108 + 6) /
        // 13 = 8. The result is at least 1.
        perFourX = std::max(1, (perEightY * 6 + 6) / 13);
    }
}

}  // namespace platform::look
