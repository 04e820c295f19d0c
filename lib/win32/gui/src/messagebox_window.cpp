// MessageBoxA as a real modal window on a screen: the layer's own window of
// the dialog class, with icon, text lines and buttons, and a nested loop.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <win32/gdi32.h>
#include <win32/messagebox.h>
#include <win32/user32.h>

#include "backend.h"
#include "gdi.h"
#include "system_classes.h"

namespace win32::detail {

namespace {

// Layout in pixels, shared by the sizing in modalMessageBox, the button placement on WM_CREATE and
// paintBox; bandHeight is the grey strip at the bottom that holds the buttons.
constexpr int buttonWidth = 88;
constexpr int buttonHeight = 26;
constexpr int bandHeight = 49;
constexpr int margin = 24;

// id becomes the child window's control id and so the value returned when that button ends the
// box; text may carry '&' marks, which are removed before display.
struct BoxButton {
    int id;
    const char* text;
};

// Lives on modalMessageBox's stack for the whole nested loop and is reached from the window
// procedure through boxes(); lines is the text split at newlines, and lineHeight is measured once
// with the message font.
struct BoxState {
    std::vector<std::string> lines;
    std::vector<BoxButton> buttons;
    UINT icon = 0;
    int result = 0;
    int escapeResult = 0;   // 0: Esc and the close box do nothing
    bool done = false;
    int lineHeight = 0;
};

// One map from box window to state for all open boxes, allocated on first use and never freed;
// entries are added on WM_CREATE and removed on WM_NCDESTROY.
std::map<HWND, BoxState*>& boxes() {
    static auto* b = new std::map<HWND, BoxState*>;
    return *b;
}

// Created once on first call and shared by measuring, painting and the buttons' WM_SETFONT, so the
// measured sizes match what is drawn.
HFONT messageFont() {
    static HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Segoe UI");
    return font;
}

// The low four bits of type pick the button set in display order. escapeResult gets the id that
// Esc and the close box return: Cancel's id 2 where that set has Cancel, 1 for the single-button
// default, and 0 for sets without Cancel, which makes both do nothing. Every set has at least one
// button, which the Enter handling relies on.
std::vector<BoxButton> buttonsFor(UINT type, int& escapeResult) {
    switch (type & 0x0F) {
    case 1: escapeResult = 2; return {{1, "OK"}, {2, "Cancel"}};
    case 2: escapeResult = 0; return {{3, "&Abort"}, {4, "&Retry"}, {5, "&Ignore"}};
    case 3: escapeResult = 2; return {{6, "&Yes"}, {7, "&No"}, {2, "Cancel"}};
    case 4: escapeResult = 0; return {{6, "&Yes"}, {7, "&No"}};
    case 5: escapeResult = 2; return {{4, "&Retry"}, {2, "Cancel"}};
    default: escapeResult = 1; return {{1, "OK"}};
    }
}

// Drops every '&', so "&Yes" shows as "Yes".
std::string withoutMnemonic(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p)
        if (*p != '&') out += *p;
    return out;
}

// Draws a 32 by 32 icon with its top-left corner at x, y through cairo on the context behind hdc;
// every icon except the warning is a filled circle with a white centred mark.
void drawIcon(HDC hdc, UINT icon, int x, int y) {
    DeviceContext* dc = findDC(hdc);
    if (!dc) return;
    drawOn(*dc, [&](cairo_t* cr, const DrawTarget&) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
        if (icon == 0x30) {
            // Warning: a yellow triangle with an exclamation mark.
            cairo_move_to(cr, x + 16, y + 1);
            cairo_line_to(cr, x + 31, y + 29);
            cairo_line_to(cr, x + 1, y + 29);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, 1.0, 0.78, 0.0);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.55, 0.42, 0.0);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_rectangle(cr, x + 14.5, y + 9, 3, 12);
            cairo_rectangle(cr, x + 14.5, y + 23, 3, 3);
            cairo_fill(cr);
            return;
        }
        double r = 0.0, g = 0.0, b = 0.0;
        const char* mark = "i";
        if (icon == 0x10) { r = 0.9; g = 0.1; b = 0.14; mark = "x"; }
        else if (icon == 0x20) { r = 0.0; g = 0.45; b = 0.85; mark = "?"; }
        else { r = 0.0; g = 0.45; b = 0.85; }
        cairo_arc(cr, x + 16, y + 16, 15, 0, 6.2832);
        cairo_set_source_rgb(cr, r, g, b);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 20);
        cairo_text_extents_t e;
        cairo_text_extents(cr, mark, &e);
        // Centres the glyph's ink rather than its advance box: subtracting the bearing and half
        // the extent puts its visual middle on (x + 16, y + 16).
        cairo_move_to(cr, x + 16 - e.width / 2 - e.x_bearing, y + 16 - e.height / 2 - e.y_bearing);
        cairo_show_text(cr, mark);
    });
}

// White upper part behind icon and text, grey band behind the buttons; both brushes are deleted
// right after filling.
void paintBox(HWND window, BoxState& state) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    HBRUSH grey = CreateSolidBrush(RGB(240, 240, 240));
    RECT upper{0, 0, client.right, client.bottom - bandHeight};
    RECT band{0, client.bottom - bandHeight, client.right, client.bottom};
    FillRect(dc, &upper, white);
    FillRect(dc, &band, grey);
    DeleteObject(white);
    DeleteObject(grey);
    int textX = margin;
    if (state.icon) {
        drawIcon(dc, state.icon, margin, margin);
        textX += 32 + 12;
    }
    HGDIOBJ old = SelectObject(dc, messageFont());
    SetBkMode(dc, TRANSPARENT);
    int textHeight = static_cast<int>(state.lines.size()) * state.lineHeight;
    // Short text beside an icon is centred on the icon's 32 pixels: one 15-pixel line starts at y
    // = 24 + (32 - 15) / 2 = 32; taller text starts at the margin.
    int y = state.icon && textHeight < 32 ? margin + (32 - textHeight) / 2 : margin;
    for (const std::string& line : state.lines) {
        TextOutA(dc, textX, y, line.c_str(), static_cast<int>(line.size()));
        y += state.lineHeight;
    }
    SelectObject(dc, old);
    EndPaint(window, &ps);
}

// Records the result, sets done so modalMessageBox's loop ends, and destroys the window; a window
// not in boxes() is left alone.
void finish(HWND window, int result) {
    auto it = boxes().find(window);
    if (it == boxes().end()) return;
    it->second->result = result;
    it->second->done = true;
    DestroyWindow(window);
}

} // namespace

LRESULT messageBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        // lpCreateParams is the BoxState pointer modalMessageBox passed to CreateWindowExA; it is
        // registered here so later messages can find it.
        auto* state = static_cast<BoxState*>(cs->lpCreateParams);
        boxes()[window] = state;
        RECT client;
        GetClientRect(window, &client);
        // Right-aligns the buttons with 8 pixels between them and 12 at the right: two buttons in
        // a 300-pixel client start at 300 - 12 - 192 + 8 = 104, giving buttons at 104 and 200, the
        // last ending at 288. The row is centred vertically in the band.
        int x = client.right - 12 - static_cast<int>(state->buttons.size()) * (buttonWidth + 8) + 8;
        int y = client.bottom - bandHeight + (bandHeight - buttonHeight) / 2;
        for (const BoxButton& b : state->buttons) {
            std::string text = withoutMnemonic(b.text);
            // The control id is the result id, which WM_COMMAND reports in LOWORD(wParam).
            HWND button = CreateWindowExA(0, "button", text.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, x, y,
                                          buttonWidth, buttonHeight, window,
                                          reinterpret_cast<HMENU>(static_cast<std::intptr_t>(b.id)), nullptr, nullptr);
            SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(messageFont()), 0);
            x += buttonWidth + 8;
        }
        return 0;
    }
    case WM_PAINT: {
        auto it = boxes().find(window);
        if (it != boxes().end()) paintBox(window, *it->second);
        else DefWindowProcA(window, message, wParam, lParam);
        return 0;
    }
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) finish(window, LOWORD(wParam));
        return 0;
    case WM_CLOSE: {
        auto it = boxes().find(window);
        // The close box behaves like Esc and is ignored when escapeResult is 0.
        if (it != boxes().end() && it->second->escapeResult) finish(window, it->second->escapeResult);
        return 0;
    }
    case WM_NCDESTROY:
        // Runs however the window is destroyed; setting done here stops the nested loop even when
        // no result was recorded, so the box then returns 0.
        if (auto it = boxes().find(window); it != boxes().end()) {
            it->second->done = true;
            boxes().erase(it);
        }
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

// The modal box; 0 when it cannot be shown.
int modalMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    BoxState state;
    // Splits at each '\n' and drops one trailing '\r' per line, so "a\r\nb" gives "a" and "b"; a
    // null or empty text gives one empty line, and a trailing newline adds an empty last line.
    std::string all = text ? text : "";
    for (std::size_t start = 0;;) {
        std::size_t end = all.find('\n', start);
        std::string line = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        state.lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    state.buttons = buttonsFor(type, state.escapeResult);
    UINT icon = type & 0xF0;
    // Only the four recognised icon values are kept; anything else means no icon and no icon space
    // in the layout.
    state.icon = icon == 0x10 || icon == 0x20 || icon == 0x30 || icon == 0x40 ? icon : 0;

    // Measures with a memory context holding the painting font; the line height comes from a
    // single "X".
    HDC measure = CreateCompatibleDC(nullptr);
    SelectObject(measure, messageFont());
    int textWidth = 0;
    SIZE extent{0, 0};
    for (const std::string& line : state.lines) {
        GetTextExtentPoint32A(measure, line.c_str(), static_cast<int>(line.size()), &extent);
        textWidth = std::max<int>(textWidth, extent.cx);
    }
    GetTextExtentPoint32A(measure, "X", 1, &extent);
    state.lineHeight = extent.cy;
    DeleteDC(measure);

    int textHeight = static_cast<int>(state.lines.size()) * state.lineHeight;
    int contentWidth = margin * 2 + textWidth + (state.icon ? 32 + 12 : 0);
    int buttonsWidth = 12 + static_cast<int>(state.buttons.size()) * (buttonWidth + 8) + 4;
    // Width is the largest of text plus icon, button row and 180, capped at 900; three buttons
    // need 12 + 3 × 96 + 4 = 304. One 15-pixel line beside an icon gives a client height of 48 +
    // 32 + 49 = 129.
    int clientWidth = std::min(std::max({contentWidth, buttonsWidth, 180}), 900);
    int clientHeight = margin * 2 + std::max(textHeight, state.icon ? 32 : 0) + bandHeight;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    RECT outer{0, 0, clientWidth, clientHeight};
    // Turns the client size into the outer window size for this style, so the window centred on
    // the screen has exactly the client area computed above.
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    int width = outer.right - outer.left, height = outer.bottom - outer.top;
    SIZE screen = backend().screenSize();
    HWND window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_DLGMODALFRAME, messageBoxClassName, caption ? caption : "Error", style | WS_VISIBLE,
                                  (screen.cx - width) / 2, (screen.cy - height) / 2, width, height, owner, nullptr,
                                  nullptr, &state);
    if (!window) return 0;
    // The first button has the focus, as the default button of a message box.
    if (WindowPtr box = findWindow(window, false); box && !box->children.empty()) SetFocus(box->children.front()->handle);

    MSG m;
    while (!state.done) {
        BOOL got = GetMessageA(&m, nullptr, 0, 0);
        if (got == 0) {
            // The quit message ends the box and stays for the caller's loop.
            PostQuitMessage(static_cast<int>(m.wParam));
            if (IsWindow(window)) DestroyWindow(window);
            // The clicked id if there is one, otherwise the Esc result, which may be 0.
            return state.result ? state.result : state.escapeResult;
        }
        if (got < 0) break;
        bool ours = false;
        // Walks the parent chain so keys aimed at the box's buttons count as the box's own.
        for (HWND w = m.hwnd; w; w = GetParent(w))
            if (w == window) ours = true;
        if (ours && m.message == WM_KEYDOWN && m.wParam == VK_RETURN) {
            HWND focus = GetFocus();
            // Enter returns the focused button's id when a button of this box has focus, otherwise
            // the first button's id.
            int id = focus && GetParent(focus) == window ? static_cast<int>(GetWindowLongPtrA(focus, GWLP_ID))
                                                         : state.buttons.front().id;
            finish(window, id);
            continue;
        }
        if (ours && m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
            // Esc is consumed even when escapeResult is 0 and it does nothing.
            if (state.escapeResult) finish(window, state.escapeResult);
            continue;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    // Reached when done is set or GetMessageA fails; by then finish or WM_NCDESTROY may already
    // have destroyed the window.
    if (IsWindow(window)) DestroyWindow(window);
    return state.result;
}

} // namespace win32::detail
