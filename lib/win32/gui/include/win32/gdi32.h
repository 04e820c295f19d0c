/*
 * Declares the drawing interface that windows paint through: device contexts from GetDC or
 * BeginPaint, stock and created GDI objects chosen with SelectObject, text and fonts, bitmaps with
 * memory contexts and BitBlt, and regions that clip a context. The bitmap structures follow the
 * little-endian layout of the resource and file format, so that resource bytes can be read into
 * them directly. The constants keep their Windows values, so code written for Windows can pass
 * them unchanged.
 */
#pragma once
// gdi32 (and the device-context calls of user32): device contexts, brushes,
// fonts, text, bitmaps, memory contexts, BitBlt, regions and clipping.
#include <win32/base.h>
#include <win32/geometry.h>

// ---- painting (BeginPaint / EndPaint) ----------------------------------------------
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    // The area to repaint, in client coordinates, with right and bottom exclusive as in every
    // RECT.
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// ---- bitmaps (the layout of the resource and file format, little-endian) -------------------
struct BITMAPINFOHEADER {
    // Size of this header in bytes, 40 as the static_assert below requires.
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;   // positive: rows bottom-up
    WORD biPlanes;
    WORD biBitCount;
    // BI_RGB or BI_BITFIELDS, both declared in resources.h.
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
// Guards against padding, since the header is laid over resource bytes as they are stored.
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// Stored blue first, not in COLORREF's red-first order.
struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // Declared with one element, though the colour table that follows the header can be longer.
    RGBQUAD bmiColors[1];
};

// ---- device contexts ---------------------------------------------------------------
constexpr DWORD DCX_WINDOW = 0x00000001;
// Single-bit flags that are ORed together for GetDCEx.
constexpr DWORD DCX_CACHE = 0x00000002;
constexpr DWORD DCX_CLIPCHILDREN = 0x00000008;
constexpr DWORD DCX_CLIPSIBLINGS = 0x00000010;
constexpr DWORD DCX_PARENTCLIP = 0x00000020;
constexpr DWORD DCX_EXCLUDERGN = 0x00000040;
constexpr DWORD DCX_INTERSECTRGN = 0x00000080;
// Not in the Windows headers: take the clip flags from the window and class style.
constexpr DWORD DCX_USESTYLE = 0x00010000;

HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
HDC GetDCEx(HWND window, HRGN clip, DWORD flags);
int ReleaseDC(HWND window, HDC dc);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);

// Indices that GetDeviceCaps accepts.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
int GetDeviceCaps(HDC dc, int index);

// a * b / c in 64 bits, rounded to nearest; -1 when c is 0 or the result overflows.
int MulDiv(int a, int b, int c);

// ---- objects ---------------------------------------------------------------------------
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
// Like the brushes above, these are indices for GetStockObject.
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

HGDIOBJ GetStockObject(int index);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
HBRUSH CreateSolidBrush(COLORREF color);

// All bits set, so it cannot be confused with an ordinary colour, whose top byte is zero.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
// TRANSPARENT leaves the background behind text as it is; OPAQUE fills it with the background
// colour.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);

// ---- drawing -------------------------------------------------------------------------
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);

// Raster operations for BitBlt: SRCCOPY copies the source, while BLACKNESS and WHITENESS fill the
// destination without reading it.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;
BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop);
HBITMAP CreateCompatibleBitmap(HDC dc, int cx, int cy);

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);

// ---- fonts and text ----------------------------------------------------------------
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr DWORD ANSI_CHARSET = 0;
constexpr DWORD DEFAULT_CHARSET = 1;
constexpr DWORD OUT_DEFAULT_PRECIS = 0;
constexpr DWORD OUT_TT_PRECIS = 4;
constexpr DWORD CLIP_DEFAULT_PRECIS = 0;
constexpr DWORD DEFAULT_QUALITY = 0;
constexpr DWORD DEFAULT_PITCH = 0;
constexpr DWORD FIXED_PITCH = 1;
constexpr DWORD VARIABLE_PITCH = 2;
// The family sits in the upper nibble and the pitch in the lower bits, so the two can be ORed.
// Example: FF_SWISS | VARIABLE_PITCH is 0x22.
constexpr DWORD FF_DONTCARE = 0 << 4;
constexpr DWORD FF_ROMAN = 1 << 4;
constexpr DWORD FF_SWISS = 2 << 4;
constexpr DWORD FF_MODERN = 3 << 4;

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR faceName);
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length);
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size);

// Font metrics in pixels, filled by GetTextMetricsA for the font selected into the context.
struct TEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
};
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);

// ---- regions and clipping ----------------------------------------------------------
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
// Results of the region and clipping calls: failure, an empty region, one rectangle, or more than
// one rectangle.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

HRGN CreateRectRgn(int left, int top, int right, int bottom);
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, RECT* rect);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int SelectClipRgn(HDC dc, HRGN region);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipBox(HDC dc, RECT* rect);
