#pragma once
// The emulated Windows frame: the metrics of Windows 10 at 96 DPI, hit testing
// and the standard caption. The native window is the whole Win32 window; its
// frame is ours.
#include <win32/base.h>

#include "window.h"

namespace win32::detail {

constexpr int sizingFrame = 8;     // SM_CXSIZEFRAME 4 + SM_CXPADDEDBORDER 4
constexpr int captionHeight = 23;  // SM_CYCAPTION
constexpr int clientEdge = 2;      // SM_CXEDGE, with WS_EX_CLIENTEDGE
constexpr int captionButtonWidth = 36;

struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

Insets frameInsets(DWORD style, DWORD exStyle);
int outerFrame(DWORD style);
bool hasCaption(DWORD style);

// Caption parts in window coordinates; empty rectangles when the style has none.
enum class CaptionPart { icon, close, maximize, minimize };
RECT captionPartRect(const Window& window, CaptionPart part);

// DefWindowProcA's WM_NCHITTEST for a point in window coordinates.
LRESULT standardHitTest(const Window& window, POINT windowPoint);

// DefWindowProcA's WM_NCPAINT: border, caption with icon, title and buttons,
// client edge. `pressed` is the caption button held down, if any.
void paintStandardFrame(const Window& window, bool active, LRESULT pressed = HTNOWHERE);

} // namespace win32::detail
