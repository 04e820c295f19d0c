/*
 * Runs the start window. Normal's constructor registers the window class and creates the window,
 * whose WM_CREATE adds one button per table row. It then pumps messages until the window is
 * destroyed. A click stores the language and a start function in globals and closes the window;
 * after the loop, the constructor calls the stored function with itself. Procedure exceptions are
 * parked and raised after creation and after each dispatch. The class's own new and delete keep
 * the object from being freed twice when that function deletes it and an exception then leaves the
 * constructor.
 */
#include "gui/launcher_window.h"

#include <iostream>
#include <new>

#include "gui/procedure_failure.h"
#include "tool_window.h"
#include "shared/exceptions.h"
#include "shared/globals.h"

namespace vintor {

StartupCallback startupCallback;
StartupCallback textInterfaceStart;

namespace {

// One row of the button table: the control id, the caption, the top y in the client area, the
// uiLanguage value (1 English, 2 German), and which start the button chooses.
struct LauncherButton {
    int id;
    const char* text;
    int y;
    int language;
    bool textMode;   // textInterfaceStart, else startGraphicalInterface
};

// The "ä" of the German texts is the code page 1252 byte 0xE4.
const LauncherButton launcherButtons[] = {
    {idEnglishText, "English Text-User-Interface", 20, 1, true},
    {idEnglishGraphical, "English Graphical-User-Interface", 80, 1, false},
    {idGermanText, "Deutsch textual-Oberfl\xE4" "che", 160, 2, true},
    {idGermanGraphical, "Deutsch graphische-Oberfl\xE4" "che", 220, 2, false},
};

// textInterfaceStart is copied at click time, so it must already be set when the launcher runs.
// The graphical buttons get startGraphicalInterface.
StartupCallback buttonCallback(const LauncherButton& button) {
    return button.textMode ? textInterfaceStart : StartupCallback(startGraphicalInterface);
}

// The address of the last block freed through Normal's operator delete.
void* releasedByCallback = nullptr;

} // namespace

// Resets the mark, so each new launcher starts unmarked and a later delete frees it.
void* Normal::operator new(std::size_t size) {
    void* memory = ::operator new(size);
    releasedByCallback = nullptr;
    return memory;
}

// The first delete of a block frees it and records its address. A second delete of that same
// address, such as the new-expression's after a throw, does nothing.
void Normal::operator delete(void* memory) {
    if (!memory || memory == releasedByCallback) return;
    releasedByCallback = memory;
    ::operator delete(memory);
}

Normal::Normal() {
    std::cout << "Normal" << std::endl;
    InitCommonControls();

    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(WNDCLASSEXA);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = launcherWindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = CreateSolidBrush(RGB(0, 100, 255));
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = "towindow";
    windowClass.hIconSm = LoadIconA(nullptr, IDI_APPLICATION);
    if (!RegisterClassExA(&windowClass)) throw VN_Exception_Application("jjjWindow Registration Failed!", 1, 1);

    // WM_CREATE, and with it the button creation, runs inside this call.
    HWND window = CreateWindowExA(WS_EX_CLIENTEDGE, "towindow", "Tabulor", WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 480, 350, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    // A button that failed has shown its box already: its failure goes on as it is.
    rethrowProcedureFailure();
    if (!window) {
        MessageBoxA(nullptr, "hhhhhWindow Creation Failed!", "Error!", MB_ICONWARNING);
        throw VN_Exception_Application("aaaaWindow Creation Failed!", 1, 1);
    }
    ShowWindow(window, SW_SHOWNORMAL);

    MSG message;
    // The loop ends when GetMessageA gives 0 (after PostQuitMessage in WM_DESTROY) or -1. Each
    // parked procedure failure is raised here, once the dispatch has returned.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
        rethrowProcedureFailure();
    }
    // Runs only after the window is gone. startGraphicalInterface deletes this object while the
    // constructor is still on the stack.
    startupCallback(this, uiLanguage);
}

LRESULT launcherWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        switch (message) {
        case WM_CREATE:
            for (const LauncherButton& button : launcherButtons)
                createLauncherButton(window, button.y, button.id, button.text);
            return 0;
        case WM_COMMAND: {
            // The low word of wParam is the clicked control's id.
            int id = static_cast<int>(wParam & 0xFFFF);
            for (const LauncherButton& button : launcherButtons)
                if (button.id == id) chooseStart(window, button.language, buttonCallback(button));
            return 0;
        }
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
        }
    } catch (...) {
        // Failing WM_CREATE fails the window's creation; the creator raises the failure.
        storeProcedureFailure(std::current_exception());
        return message == WM_CREATE ? -1 : 0;
    }
}

// The instance comes from the parent window. Each button is 420 by 50 pixels at x = 20.
HWND createLauncherButton(HWND parent, int y, int id, const std::string& text) {
    auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    HWND button = CreateWindowExA(0, "button", text.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 20, y,
                                  420, 50, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (!button) {
        MessageBoxA(nullptr, "Window Creation Failed!", "Error!", MB_ICONWARNING);
        throw VN_Exception_Application("Window Creation Failed!", 1, 1);
    }
    return button;
}

// uiLanguage is narrowed to a byte. SendMessageA handles WM_CLOSE at once, which destroys the
// window and posts the quit message that ends the constructor's loop.
void chooseStart(HWND window, int language, StartupCallback callback) {
    uiLanguage = static_cast<std::uint8_t>(language);
    startupCallback = std::move(callback);
    SendMessageA(window, WM_CLOSE, 0, 0);
}

// Registers the class and creates the tool window, then releases the globals object and deletes
// the launcher; no message loop runs here.
void startGraphicalInterface(Normal* launcher, int language) {
    std::cout << "starting gui..." << language << std::endl;
    std::unique_ptr<WinGlobals> globals = registerGuiWindow("tool");
    globals.reset();
    delete launcher;
}

} // namespace vintor
