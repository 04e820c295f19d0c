#pragma once
// The off-screen back end for tests: windows live on a virtual screen, input
// is injected at screen coordinates and goes the same way as real input, and
// the pictures can be read back.
#include <functional>
#include <string>
#include <vector>

#include <win32/base.h>

namespace win32::headless {

// Selects the off-screen back end; call before the first window or box.
void use(int screenWidth = 1280, int screenHeight = 1024);

// Forgets every window (without messages), class, queued message, the quit
// flag, activation, the message-box log and the failure hooks.
void reset();

// Pointer and keys, at screen coordinates; they become messages when the
// queue is read.
void mouseMove(int x, int y);
void mouseDown(int x, int y);
void mouseUp(int x, int y);
void click(int x, int y);
void key(WPARAM virtualKey, bool down, bool alt = false, char character = 0);

// Called when a message loop would wait for input. It may inject input or
// post messages; when it adds nothing, GetMessageA returns -1 instead of
// waiting for ever.
void onIdle(std::function<void()> handler);

// The next RegisterClassExA / CreateWindowExA of that class fails.
void failNextRegistration(const std::string& className);
void failNextCreation(const std::string& className);

struct MessageBoxRecord {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};
std::vector<MessageBoxRecord> messageBoxes();
void answerNextMessageBox(int answer);   // IDOK unless queued

// A pixel of a top-level window's picture, in window coordinates.
COLORREF pixel(HWND topLevel, int x, int y);
bool writePng(HWND topLevel, const std::string& path);

// First top-level window of a class (case-insensitive), or null.
HWND findTopLevel(const std::string& className);
std::vector<HWND> children(HWND parent);

} // namespace win32::headless
