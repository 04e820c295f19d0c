#pragma once
// Update regions and the paint protocol.
#include "region.h"
#include "window.h"

namespace win32::detail {

// Adds `area` (client coordinates) to the update region; children without
// WS_CLIPCHILDREN on the parent are invalidated where they overlap.
void invalidateRegion(const WindowPtr& window, const Region& area, bool erase, bool children);
// Sends WM_ERASEBKGND now when an erase is pending; the region stays invalid.
void eraseNow(const WindowPtr& window);
// The window the next synthesized WM_PAINT goes to: parents before children.
WindowPtr windowNeedingPaint();

} // namespace win32::detail
