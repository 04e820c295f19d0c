// The system menu of a window with WS_SYSMENU: the caption icon or Alt+Space
// opens it; Restore, Minimize, Maximize and Close become WM_SYSCOMMAND.
#include <map>
#include <string>
#include <vector>

#include <win32/gdi32.h>
#include <win32/user32.h>

#include "backend.h"
#include "system_classes.h"
#include "window.h"

namespace win32::detail {

namespace {

constexpr int itemHeight = 22;
constexpr int menuWidth = 190;

struct MenuItem {
    const char* text;
    const char* shortcut;
    WPARAM command;   // 0: a separator
    bool enabled;
};

// Lives on the stack of trackSystemMenu; menus() points to it only while that function runs.
struct MenuState {
    std::vector<MenuItem> items;
    int hot = -1;   // an index into items, -1 for none

    // Indices are int, as hot is; callers pass only ones inside items.
    const MenuItem& at(int index) const { return items[static_cast<std::size_t>(index)]; }
};

// Maps each open menu window to its state so menuProcedure can paint it; trackSystemMenu erases
// the entry before the state goes out of scope.
std::map<HWND, MenuState*>& menus() {
    static auto* m = new std::map<HWND, MenuState*>;
    return *m;
}

// Sum of the heights above the item: a 3-pixel margin, 22 per command and 7 per separator. For
// Close at index 4, after three commands and one separator, 3 + 66 + 7 = 76.
int itemTop(const MenuState& state, int index) {
    int y = 3;
    for (int i = 0; i < index; ++i) y += state.at(i).command ? itemHeight : 7;
    return y;
}

// Separators, disabled items and points beside the menu give -1, so they never become hot or get
// chosen.
int itemAt(const MenuState& state, POINT p) {
    if (p.x < 0 || p.x >= menuWidth) return -1;
    for (int i = 0; i < static_cast<int>(state.items.size()); ++i) {
        int top = itemTop(state, i), height = state.at(i).command ? itemHeight : 7;
        if (p.y >= top && p.y < top + height) return state.at(i).command && state.at(i).enabled ? i : -1;
    }
    return -1;
}

HFONT menuFont() {
    // Created once on first use and kept for the life of the process.
    static HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Segoe UI");
    return font;
}

void paintMenu(HWND window, const MenuState& state) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    // Brushes are made for each paint and deleted before EndPaint; only the font is kept.
    HBRUSH face = CreateSolidBrush(RGB(242, 242, 242));
    HBRUSH hot = CreateSolidBrush(RGB(145, 201, 247));
    HBRUSH line = CreateSolidBrush(RGB(215, 215, 215));
    FillRect(dc, &client, face);
    SelectObject(dc, menuFont());
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < static_cast<int>(state.items.size()); ++i) {
        const MenuItem& item = state.at(i);
        int top = itemTop(state, i);
        if (!item.command) {
            RECT r{28, top + 3, menuWidth - 4, top + 4};
            FillRect(dc, &r, line);
            continue;
        }
        if (i == state.hot) {
            RECT r{2, top, menuWidth - 2, top + itemHeight};
            FillRect(dc, &r, hot);
        }
        SetTextColor(dc, item.enabled ? RGB(0, 0, 0) : RGB(109, 109, 109));
        SIZE extent;
        GetTextExtentPoint32A(dc, item.text, static_cast<int>(std::string(item.text).size()), &extent);
        int y = top + (itemHeight - extent.cy) / 2;
        TextOutA(dc, 32, y, item.text, static_cast<int>(std::string(item.text).size()));
        if (item.shortcut) {
            int n = static_cast<int>(std::string(item.shortcut).size());
            GetTextExtentPoint32A(dc, item.shortcut, n, &extent);
            // The shortcut is right-aligned 16 pixels from the right edge.
            TextOutA(dc, menuWidth - 16 - extent.cx, y, item.shortcut, n);
        }
    }
    DeleteObject(face);
    DeleteObject(hot);
    DeleteObject(line);
    EndPaint(window, &ps);
}

void setHot(HWND window, MenuState& state, int hot) {
    if (state.hot == hot) return;
    state.hot = hot;
    // The repaint happens at once through UpdateWindow instead of waiting for a later WM_PAINT.
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
}

void moveHot(HWND window, MenuState& state, int step) {
    int n = static_cast<int>(state.items.size());
    // From hot 2 with step 1 the separator at 3 is skipped and Close at 4 becomes hot; stepping
    // past the last item wraps to the first. With no enabled item, n tries pass and hot stays
    // unchanged.
    int i = state.hot >= 0 ? state.hot : (step > 0 ? -1 : n);   // from nothing: the first or the last item
    for (int tries = 0; tries < n; ++tries) {
        i = (i + step + n) % n;
        if (state.at(i).command && state.at(i).enabled) {
            setHot(window, state, i);
            return;
        }
    }
}

} // namespace

LRESULT menuProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = menus().find(window);
    if (message == WM_PAINT && it != menus().end()) {
        paintMenu(window, *it->second);
        return 0;
    }
    // WM_PAINT fills the whole client, so erasing is skipped.
    if (message == WM_ERASEBKGND) return 1;
    // Clicks on the menu never activate it, so the owner stays active.
    if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    return DefWindowProcA(window, message, wParam, lParam);
}

void trackSystemMenu(const WindowPtr& owner, POINT at) {
    HWND handle = owner->handle;
    bool boxes = (owner->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
    MenuState state;
    state.items = {
        {"Restore", nullptr, SC_RESTORE, owner->minimized || owner->maximized},
        {"Minimize", nullptr, SC_MINIMIZE, boxes && (owner->style & WS_MINIMIZEBOX) && !owner->minimized},
        {"Maximize", nullptr, SC_MAXIMIZE, boxes && (owner->style & WS_MAXIMIZEBOX) && !owner->maximized},
        {"", nullptr, 0, false},
        {"Close", "Alt+F4", SC_CLOSE, true},
    };
    // The top of the item past the end plus a 3-pixel margin: 76 + 22 + 3 = 101; the window adds 2
    // each way for the border.
    int height = itemTop(state, static_cast<int>(state.items.size())) + 3;
    HWND menu = CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOACTIVATE, menuClassName, "", WS_POPUP | WS_BORDER, at.x, at.y,
                                menuWidth + 2, height + 2, nullptr, nullptr, nullptr, nullptr);
    if (!menu) return;
    // Registered before ShowWindow so the first WM_PAINT finds the state.
    menus()[menu] = &state;
    ShowWindow(menu, SW_SHOWNA);
    // With the capture, every mouse event reaches the menu as a client message, including presses
    // outside it.
    SetCapture(menu);

    WPARAM chosen = 0;
    MSG m;
    for (bool tracking = true; tracking;) {
        BOOL got = GetMessageA(&m, nullptr, 0, 0);
        if (got == 0) {
            // A WM_QUIT taken here is posted again so the program's own loop still sees it.
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (got < 0 || !IsWindow(menu) || !IsWindow(handle)) break;
        // m.pt is in screen coordinates for every message, so it is converted instead of using
        // lParam.
        POINT p = m.pt;
        ScreenToClient(menu, &p);
        switch (m.message) {
        case WM_MOUSEMOVE:
            setHot(menu, state, itemAt(state, p));
            break;
        case WM_LBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
            if (itemAt(state, p) < 0) {
                RECT r;
                GetClientRect(menu, &r);
                if (!PtInRect(&r, p)) tracking = false;   // a press elsewhere closes the menu
            }
            break;
        case WM_LBUTTONUP: {
            int i = itemAt(state, p);
            if (i >= 0) {
                chosen = state.at(i).command;
                tracking = false;
            }
            break;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // Key messages are handled whatever window they address and never dispatched; Alt
            // closes like Escape, and 'C' chooses Close directly.
            if (m.wParam == VK_ESCAPE || m.wParam == VK_MENU) tracking = false;
            else if (m.wParam == VK_DOWN) moveHot(menu, state, 1);
            else if (m.wParam == VK_UP) moveHot(menu, state, -1);
            else if (m.wParam == VK_RETURN && state.hot >= 0) {
                chosen = state.at(state.hot).command;
                tracking = false;
            } else if (m.wParam == 'C') {
                chosen = SC_CLOSE;
                tracking = false;
            }
            break;
        // Characters and releases are swallowed while the menu is open.
        case WM_CHAR:
        case WM_SYSCHAR:
        case WM_KEYUP:
        case WM_SYSKEYUP:
            break;
        default:
            // Everything else, including paint messages, is dispatched as usual.
            DispatchMessageA(&m);
            break;
        }
    }
    // The entry goes first, since the state it points to lives in this stack frame.
    menus().erase(menu);
    if (IsWindow(menu)) {
        if (GetCapture() == menu) ReleaseCapture();
        DestroyWindow(menu);
    }
    // The command is sent only after the menu is destroyed, and only if the owner still exists.
    if (chosen && IsWindow(handle)) SendMessageA(handle, WM_SYSCOMMAND, chosen, 0);
}

} // namespace win32::detail
