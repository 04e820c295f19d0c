#pragma once
// The graphical tool window: a custom-painted frame with a gradient title
// strip, a close button from a bitmap resource with a hovered variant, and a
// strip of menu captions across the top of the client area.
#include <memory>
#include <string>

#include <windows.h>

namespace vintor {

enum ToolWindowBitmap : int {
    bmpCloseButton = 10000,
    bmpCloseButtonHot = 10001,
};

// Prints "win globals" when made; registerGuiWindow hands one to its caller.
class WinGlobals {
public:
    WinGlobals();
};

// Registers the tool window class and creates the visible tool window.
std::unique_ptr<WinGlobals> registerGuiWindow(const std::string& className);

LRESULT guiWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Region: a region handle in screen coordinates, or 0 or 1 for the whole frame.
void paintWindowFrame(HWND window, HRGN region);

} // namespace vintor
