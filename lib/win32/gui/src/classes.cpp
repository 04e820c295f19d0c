// Window classes, the system icon and cursor, and the common controls.
#include <algorithm>

#include <win32/comctl32.h>
#include <win32/gdi32.h>
#include <win32/path.h>
#include <win32/user32.h>

#include "system_classes.h"
#include "window.h"

namespace win32::detail {

namespace {

// Builds the map key from the lower-cased name plus "|system" for system classes, or plus the
// instance handle as a decimal number for registered ones. For example, "MyClass" in instance
// 0x400000 becomes "myclass|4194304", so a name can be registered once per instance.
std::string classKey(const std::string& name, HINSTANCE instance, bool system) {
    return lowerCase(name) + (system ? std::string("|system") : "|" + std::to_string(reinterpret_cast<std::uintptr_t>(instance)));
}

// A system class gets the arrow cursor, no instance and the next atom, and is stored under its
// system key only.
void addSystemClass(const char* name, WNDPROC procedure, UINT style, HBRUSH background) {
    auto c = std::make_shared<WindowClass>();
    c->name = name;
    c->style = style;
    c->procedure = procedure;
    c->system = true;
    c->cursor = LoadCursorA(nullptr, IDC_ARROW);
    c->background = background;
    c->atom = manager().nextAtom++;
    manager().classes[classKey(name, nullptr, true)] = c;
}

// Runs before any lookup or registration. The presence of "button" stands for all three classes,
// which take consecutive atoms in this order on the first call.
void ensureSystemClasses() {
    WindowManager& m = manager();
    if (m.classes.count(classKey("button", nullptr, true))) return;
    addSystemClass("button", buttonProcedure, CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, nullptr);
    addSystemClass(menuClassName, menuProcedure, 0, nullptr);
    addSystemClass(messageBoxClassName, messageBoxProcedure, 0,
                   CreateSolidBrush(RGB(240, 240, 240)));
}

// Removes a single matching lower-cased entry, so a name listed twice makes two calls fail.
bool takeFailure(std::vector<std::string>& names, const std::string& name) {
    auto it = std::find(names.begin(), names.end(), lowerCase(name));
    if (it == names.end()) return false;
    names.erase(it);
    return true;
}

} // namespace

std::shared_ptr<WindowClass> findClass(const char* name, HINSTANCE instance) {
    if (!name) return nullptr;
    ensureSystemClasses();
    auto& classes = manager().classes;
    // An atom passed as the name is matched by scanning every class, system and registered alike.
    if (IS_INTRESOURCE(name)) {
        auto atom = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
        for (auto& [key, c] : classes)
            if (c->atom == atom) return c;
        return nullptr;
    }
    // The caller's own instance is searched first, then the system classes. A registered class
    // with a system name therefore shadows the system class only for its own instance.
    auto it = classes.find(classKey(name, instance, false));
    if (it != classes.end()) return it->second;
    it = classes.find(classKey(name, nullptr, true));
    if (it != classes.end()) return it->second;
    // A class registered by any module of the process (Windows' application-global lookup).
    for (auto& [key, c] : classes)
        if (!c->system && lowerCase(c->name) == lowerCase(name)) return c;
    return nullptr;
}

bool failNextCreation(const std::string& className) { return takeFailure(manager().failCreate, className); }

} // namespace win32::detail

using namespace win32::detail;

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXA) || !wc->lpfnWndProc || !wc->lpszClassName ||
        IS_INTRESOURCE(wc->lpszClassName)) {
        // Error 87 is set for a missing structure, a wrong cbSize, a null procedure, or a name
        // that is missing or given as an atom.
        SetLastError(87);
        return 0;
    }
    ensureSystemClasses();
    std::string name = wc->lpszClassName;
    // A name queued in failRegister makes this one call fail as if invalid, and the queue entry is
    // used up.
    if (takeFailure(manager().failRegister, name)) {
        SetLastError(87);
        return 0;
    }
    std::string key = classKey(name, wc->hInstance, false);
    if (manager().classes.count(key)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto c = std::make_shared<WindowClass>();
    c->name = name;
    c->style = wc->style;
    c->procedure = wc->lpfnWndProc;
    c->instance = wc->hInstance;
    c->icon = wc->hIcon;
    c->smallIcon = wc->hIconSm;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    c->atom = manager().nextAtom++;
    manager().classes[key] = c;
    return c->atom;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    if (!className) return FALSE;
    auto& classes = manager().classes;
    // Only classes registered with this instance are found, so system classes are never removed
    // here.
    auto it = classes.find(classKey(className, instance, false));
    if (it == classes.end()) {
        SetLastError(1411);   // ERROR_CLASS_DOES_NOT_EXIST
        return FALSE;
    }
    // A class that any existing window still uses stays registered.
    for (auto& [handle, window] : manager().windows)
        if (window->windowClass == it->second) {
            SetLastError(1412);   // ERROR_CLASS_HAS_WINDOWS
            return FALSE;
        }
    classes.erase(it);
    return TRUE;
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    // The system icons are shared handles; the program has no icons of its own.
    if (instance || !IS_INTRESOURCE(name)) {
        SetLastError(1814);
        return nullptr;
    }
    auto id = reinterpret_cast<std::uintptr_t>(name);
    // Only ids 32512 through 32518 are accepted. Each maps to a fixed handle of 0x30000 plus the
    // id, so 32512 gives 0x37F00 and repeated loads return the same value.
    if (id < 32512 || id > 32518) {
        SetLastError(1814);
        return nullptr;
    }
    return reinterpret_cast<HICON>(0x30000 + id);
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    if (instance || !IS_INTRESOURCE(name)) {
        SetLastError(1814);
        return nullptr;
    }
    auto id = reinterpret_cast<std::uintptr_t>(name);
    // Cursors use the same scheme with a wider id range and the base 0x40000.
    if (id < 32512 || id > 32651) {
        SetLastError(1814);
        return nullptr;
    }
    return reinterpret_cast<HCURSOR>(0x40000 + id);
}

void InitCommonControls() {}

int GetClassNameA(HWND window, LPSTR buffer, int size) {
    WindowPtr w = findWindow(window);
    if (!w || !buffer || size <= 0) return 0;
    std::string name = w->windowClass->name;
    // Copies at most size minus one characters and terminates the copy. With size 4, "button"
    // comes back as "but" and 3 is returned.
    int n = std::min<int>(static_cast<int>(name.size()), size - 1);
    std::copy(name.begin(), name.begin() + n, buffer);
    buffer[n] = '\0';
    return n;
}
