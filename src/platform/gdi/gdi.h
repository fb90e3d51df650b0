// Drawing services: device contexts, pens, brushes, fonts, bitmaps and raster operations, with the
// pixel effects of the original platform. Everything rasterises into 32-bit framebuffers of the
// core.
#pragma once

#include "platform/types.h"

// Pen styles, stock objects, raster operations, text alignment, DIB colour use.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 13;

inline constexpr DWORD SRCCOPY = 0x00CC0020u;
inline constexpr DWORD SRCPAINT = 0x00EE0086u;
inline constexpr DWORD SRCAND = 0x008800C6u;
inline constexpr DWORD SRCINVERT = 0x00660046u;
inline constexpr DWORD SRCERASE = 0x00440328u;
inline constexpr DWORD NOTSRCCOPY = 0x00330008u;
inline constexpr DWORD NOTSRCERASE = 0x001100A6u;
inline constexpr DWORD MERGECOPY = 0x00C000CAu;
inline constexpr DWORD MERGEPAINT = 0x00BB0226u;
inline constexpr DWORD PATCOPY = 0x00F00021u;
inline constexpr DWORD PATPAINT = 0x00FB0A09u;
inline constexpr DWORD PATINVERT = 0x005A0049u;
inline constexpr DWORD DSTINVERT = 0x00550009u;
inline constexpr DWORD BLACKNESS = 0x00000042u;
inline constexpr DWORD WHITENESS = 0x00FF0062u;

inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Font constants (CreateFont).
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr int ANSI_CHARSET = 0;
inline constexpr int OUT_DEFAULT_PRECIS = 0;
inline constexpr int CLIP_DEFAULT_PRECIS = 0;
inline constexpr int PROOF_QUALITY = 2;
inline constexpr int VARIABLE_PITCH = 2;
inline constexpr int FF_SWISS = 0x20;

// Device contexts. GetDC gives a context on a window's client area; the paint context of Paint
// is the same kind. Memory contexts draw into the bitmap selected into them.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// A bitmap of the given size for memory contexts, black at first.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);

// Objects.
HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const char* face);
HGDIOBJ GetStockObject(int which);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
COLORREF GetNearestColor(HDC dc, COLORREF colour);

// Shapes. Rectangle with a pen covers left ... right-1, top ... bottom-1 with the outline on its
// border pixels; with the null pen its fill covers left ... right-2, top ... bottom-2. A line
// leaves out its last point. Wide pens lie centred on the path.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

// Text: opaque background cells by default.
UINT SetTextAlign(HDC dc, UINT align);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF SetBkColor(HDC dc, COLORREF colour);
int SetBkMode(HDC dc, int mode);  // OPAQUE (the default) or TRANSPARENT
BOOL TextOut(HDC dc, int x, int y, const char* text, int length);
// TextOut with a rectangle: ETO_OPAQUE fills it with the background colour first, ETO_CLIPPED
// keeps the text (and its background cells) inside it.
inline constexpr UINT ETO_OPAQUE = 2;
inline constexpr UINT ETO_CLIPPED = 4;
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, int length);
struct SIZE {
    LONG cx, cy;
};
// Width of the text in the context's font, and the font's cell height.
BOOL GetTextExtentPoint(HDC dc, const char* text, int length, SIZE* size);

// Bitmaps. LoadBitmap finds a bitmap resource by name. BitBlt computes any ternary raster
// operation bit-wise from source, destination and the destination context's brush; source pixels
// beyond the source bitmap leave their destination pixels unchanged.
HBITMAP LoadBitmap(HINSTANCE module, const char* name);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop);

// Device-independent bitmaps: a picture with its own pixels, stretched onto a context. Rows are
// padded to 4 bytes; a positive height means the rows are stored bottom-up.
inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_RLE8 = 1;
inline constexpr DWORD BI_RLE4 = 2;
inline constexpr DWORD BI_BITFIELDS = 3;
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
struct RGBQUAD {
    BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};
// Always room for a full 256-entry colour table.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[256];
};
int StretchDIBits(HDC dc, int destX, int destY, int destWidth, int destHeight, int srcX, int srcY,
                  int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                  DWORD rop);

// A device-independent bitmap loaded from a bitmap resource.
class TDib {
  public:
    TDib(HINSTANCE module, const char* resourceName);
    ~TDib();
    TDib(const TDib&) = delete;
    TDib& operator=(const TDib&) = delete;
    int Width() const;
    int Height() const;
    const void* GetBits() const;
    const BITMAPINFO* GetInfo() const;
    operator const BITMAPINFO*() const { return GetInfo(); }

  private:
    struct Impl;
    Impl* impl_;
};
