// MessageBoxA by back end: a modal window on a screen, the test log headless,
// standard error without a screen.
#include <cstdlib>
#include <cstring>

#include <win32/messagebox.h>

#include "backend.h"

namespace win32::detail {

int modalMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

namespace {

// WIN32_MESSAGEBOX=stderr asks for the text form even with a display.
bool textFormWanted() {
    const char* choice = std::getenv("WIN32_MESSAGEBOX");
    return choice && std::strcmp(choice, "stderr") == 0;
}

int showMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    if (!textFormWanted()) {
        switch (backendKind()) {
        case BackendKind::headless: return headlessMessageBox(owner, text, caption, type);
        case BackendKind::x11: return modalMessageBox(owner, text, caption, type);
        case BackendKind::none: break;
        }
    }
    return win32::messageBoxToStandardError(owner, text, caption, type);
}

} // namespace

void installMessageBoxBackend() { win32::setMessageBoxBackend(showMessageBox); }

} // namespace win32::detail
