#pragma once
// Where windows appear: a real X11 display, an off-screen headless screen for
// tests, or nothing. Chosen once, at the first use of a window or box.
#include <memory>

#include <win32/base.h>

#include "window.h"

namespace win32::detail {

class Backend {
public:
    virtual ~Backend();
    // False: there is no screen and top-level windows cannot be created.
    virtual bool hasScreen() const = 0;
    virtual SIZE screenSize() const = 0;
    // Creates the native counterpart of a top-level window (hidden).
    virtual bool createNative(Window& window) = 0;
    virtual void destroyNative(Window& window) = 0;
    virtual void showNative(Window& window, bool show) = 0;
    virtual void moveNative(Window& window) = 0;          // rect changed
    virtual void raiseNative(Window& window) = 0;
    virtual void titleNative(Window& window) = 0;
    virtual void iconifyNative(Window& window) = 0;
    // Whether the application holds the input focus of the screen.
    virtual bool hasInputFocus() const = 0;
    virtual void focusNative(Window& window) = 0;
    // Pushes changed surfaces to the screen.
    virtual void present() = 0;
    // Turns waiting native events into input and window messages; never blocks.
    virtual void pump() = 0;
    // Blocks until something may have arrived. False: nothing will ever arrive.
    virtual bool wait() = 0;
};

Backend& backend();

// Input events the back ends feed in; they become messages when the queue is read.
struct InputEvent {
    enum Kind { motion, buttonDown, buttonUp, keyDown, keyUp } kind = motion;
    int x = 0, y = 0;            // screen coordinates (mouse)
    HWND window = nullptr;       // top-level window the native event came for, or null
    WPARAM key = 0;              // virtual key
    char character = 0;          // CP1252 character the key produced, 0 for none
    bool alt = false;
    DWORD time = 0;
};
void queueInput(const InputEvent& event);
DWORD currentTime();

std::unique_ptr<Backend> makeX11Backend();       // null when no display opens
std::unique_ptr<Backend> makeHeadlessBackend();
std::unique_ptr<Backend> makeNoBackend();

} // namespace win32::detail

namespace win32::detail {

enum class BackendKind { x11, headless, none };
BackendKind backendKind();
// The headless back end's answer to a message box: logged, answered from the queue.
int headlessMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

} // namespace win32::detail
