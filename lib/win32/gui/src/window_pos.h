#pragma once
// Moving, sizing, showing and hiding windows, as SetWindowPos does it.
#include <win32/base.h>

#include "window.h"

namespace win32::detail {

// The whole SetWindowPos sequence. `firstShow` is the show step of
// CreateWindowExA, after which WM_SIZE and WM_MOVE are always sent.
BOOL applyWindowPos(const WindowPtr& window, WINDOWPOS pos, bool firstShow = false);

void sendSizeAndMove(const WindowPtr& window);
void showWindowNow(const WindowPtr& window, bool activateIt, bool firstShow);
void hideWindowNow(const WindowPtr& window);
// The active window goes away: activate the next visible top-level window, or
// deactivate the application.
void passActivationOn(const WindowPtr& window);

WPARAM sizeType(const Window& window);

} // namespace win32::detail
