// GetMessageA, the input path from pointer and keys to messages, sending and posting.
#include "queue.h"

#include <chrono>
#include <cstdlib>

#include <win32/user32.h>

#include "paint.h"
#include "window.h"

namespace win32::detail {

// The queue is allocated once and never deleted, so it stays usable during static destruction.
MessageQueue& queue() {
    static MessageQueue* q = new MessageQueue;
    return *q;
}

// Milliseconds of the steady clock cut to 32 bits, so times wrap like a tick count; unsigned
// differences such as the double-click test still work across the wrap.
DWORD currentTime() {
    using namespace std::chrono;
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void queueInput(const InputEvent& event) { queue().input.push_back(event); }

namespace {

// The range applies only when either bound is nonzero. A window filter also matches messages for
// descendants: with the filter set to a parent, a message for its grandchild passes because the
// walk through parentOf reaches the parent.
bool inFilter(const MSG& m, HWND filter, UINT filterMin, UINT filterMax) {
    if (filterMin || filterMax)
        if (m.message < filterMin || m.message > filterMax) return false;
    if (!filter) return true;
    for (WindowPtr w = findWindow(m.hwnd, false); w; w = parentOf(*w))
        if (w->handle == filter) return true;
    return false;
}

// Returns the first visible entry of manager().zOrder whose window rect holds the screen point;
// right and bottom edges are outside, so a window with left 0 and right 100 takes x from 0 to 99.
WindowPtr topLevelAt(POINT p) {
    for (auto& weak : manager().zOrder) {
        WindowPtr w = weak.lock();
        if (!w || !reallyVisible(*w)) continue;
        if (p.x >= w->rect.left && p.x < w->rect.right && p.y >= w->rect.top && p.y < w->rect.bottom) return w;
    }
    return nullptr;
}

// The deepest shown child under a screen point, inside the client areas.
WindowPtr childAt(const WindowPtr& window, POINT p) {
    POINT o = clientOriginOnScreen(*window);
    POINT local{p.x - o.x, p.y - o.y};
    // The point relative to the window origin is tested against the client rect, so a point on the
    // frame or caption returns this window and no child.
    if (!PtInRect(&window->client, POINT{p.x - windowOriginOnScreen(*window).x, p.y - windowOriginOnScreen(*window).y}))
        return window;
    // Children are tried last first, so a later sibling overlapping an earlier one gets the point;
    // hidden or WS_DISABLED children are skipped, and the recursion keeps the screen point, each
    // level converting it to its own client origin.
    for (auto it = window->children.rbegin(); it != window->children.rend(); ++it) {
        const WindowPtr& child = *it;
        if (!child->visibleFlag() || (child->style & WS_DISABLED)) continue;
        if (PtInRect(&child->rect, local)) return childAt(child, p);
    }
    return window;
}

LPARAM screenParam(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

// Only MK_LBUTTON and MK_SHIFT are reported, from the flags that mouseMessage and keyMessage keep.
WPARAM keyState() {
    MessageQueue& q = queue();
    return (q.leftDown ? MK_LBUTTON : 0) | (q.shiftDown ? MK_SHIFT : 0);
}

// The window a mouse event goes to: the capture, or the window under the
// pointer that does not answer HTTRANSPARENT. Empty if none or destroyed.
WindowPtr mouseTarget(const InputEvent& event, POINT p, LRESULT& hit) {
    WindowManager& m = manager();
    hit = HTCLIENT;
    // A capture takes every mouse event without hit-testing, and hit stays HTCLIENT.
    if (WindowPtr captured = findWindow(m.capture, false)) return captured;
    WindowPtr top = findWindow(event.window, false);
    // The window the event names is used only while it is really visible; otherwise the point is
    // looked up through the z-order.
    if (top && !reallyVisible(*top)) top.reset();
    if (!top) top = topLevelAt(p);
    if (!top) return nullptr;
    WindowPtr target = childAt(top, p);
    // Walks up from the deepest child while it answers HTTRANSPARENT; a window with no parent
    // keeps whatever it answered. A procedure that destroys its window during WM_NCHITTEST drops
    // the event.
    for (;;) {
        hit = send(target, WM_NCHITTEST, 0, screenParam(p));
        if (target->destroyed) return nullptr;
        WindowPtr parent = parentOf(*target);
        if (hit != HTTRANSPARENT || !parent) break;
        target = parent;
    }
    // HTNOWHERE on a move is still a move over the window: Windows reports it
    // as a non-client move.
    return target;
}

// A press in an inactive window activates it (WM_MOUSEACTIVATE), and the
// window sets the cursor (WM_SETCURSOR). False if the press is eaten or the
// target destroyed.
bool activateAndSetCursor(const InputEvent& event, const WindowPtr& target, LRESULT hit, UINT clientMessage) {
    WindowManager& m = manager();
    // Activation is skipped while any window holds the capture.
    if (event.kind == InputEvent::buttonDown && !m.capture) {
        WindowPtr top = topLevelOf(target);
        if (m.active != top->handle) {
            LRESULT r = send(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle), MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(clientMessage)));
            if (target->destroyed) return false;
            // Any answer but "no activation" activates; only the "eat" answers swallow the press.
            if (r != MA_NOACTIVATE && r != MA_NOACTIVATEANDEAT) activate(top, WA_CLICKACTIVE);
            if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT) return false;
            // activate can run procedures that destroy the target, so it is checked again.
            if (target->destroyed) return false;
        }
    }
    // No WM_SETCURSOR is sent while a window holds the capture.
    if (!m.capture) {
        send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target->handle), MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(clientMessage)));
        if (target->destroyed) return false;
    }
    return true;
}

// A second press near the first, soon after it and on the same part, is a
// double click where the class asks for them (the frame always does);
// otherwise the press is kept to compare the next one with.
UINT pressMessage(const InputEvent& event, POINT p, const Window& target, LRESULT hit, bool client, UINT message) {
    MessageQueue& q = queue();
    // Example: a press at (100, 50) at 1000 ms, then one at (102, 51) at 1400 ms on the same
    // window and hit code, is a double click; at (103, 51) or at 1501 ms it is a plain press and
    // becomes the new reference.
    bool doubleClick = q.lastPressWindow == target.handle && q.lastPressHit == hit &&
                       event.time - q.lastPressTime <= 500 && std::abs(p.x - q.lastPressPoint.x) <= 2 &&
                       std::abs(p.y - q.lastPressPoint.y) <= 2;
    if (doubleClick && (!client || (target.windowClass->style & CS_DBLCLKS))) {
        // Clearing the window makes a third quick press a plain press, not a second double click.
        q.lastPressWindow = nullptr;
        return client ? WM_LBUTTONDBLCLK : WM_NCLBUTTONDBLCLK;
    }
    q.lastPressWindow = target.handle;
    q.lastPressHit = hit;
    q.lastPressTime = event.time;
    q.lastPressPoint = p;
    return message;
}

// Client messages carry the keys and the client point, non-client ones the
// hit code and the screen point.
MSG mouseMsg(const InputEvent& event, POINT p, const Window& target, LRESULT hit, bool client, UINT message) {
    MSG out{};
    out.hwnd = target.handle;
    out.message = message;
    out.time = event.time;
    out.pt = p;
    if (client) {
        POINT o = clientOriginOnScreen(target);
        out.wParam = keyState();
        out.lParam = MAKELPARAM(static_cast<WORD>(p.x - o.x), static_cast<WORD>(p.y - o.y));
    } else {
        out.wParam = static_cast<WPARAM>(hit);
        out.lParam = screenParam(p);
    }
    return out;
}

bool mouseMessage(const InputEvent& event, MSG& out) {
    MessageQueue& q = queue();
    WindowManager& m = manager();
    POINT p{event.x, event.y};
    // Cursor and button state change before the target lookup, so they are kept even when the
    // event yields no message.
    q.cursor = p;
    if (event.kind == InputEvent::buttonDown) q.leftDown = true;
    if (event.kind == InputEvent::buttonUp) q.leftDown = false;

    LRESULT hit = HTCLIENT;
    WindowPtr target = mouseTarget(event, p, hit);
    if (!target) return false;
    UINT clientMessage = event.kind == InputEvent::motion ? WM_MOUSEMOVE
                         : event.kind == InputEvent::buttonDown ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    // A window holding the capture gets client messages even when the pointer is over its frame or
    // outside it.
    bool client = hit == HTCLIENT || m.capture == target->handle;
    // Non-client messages keep the same offsets from WM_NCMOUSEMOVE as client ones from
    // WM_MOUSEMOVE: WM_LBUTTONDOWN 0x201 becomes WM_NCLBUTTONDOWN 0xA1.
    UINT message = client ? clientMessage : clientMessage - WM_MOUSEMOVE + WM_NCMOUSEMOVE;

    if (!activateAndSetCursor(event, target, hit, clientMessage)) return false;
    // Activation runs first, so a press eaten by WM_MOUSEACTIVATE never becomes the first half of
    // a double click.
    if (event.kind == InputEvent::buttonDown) message = pressMessage(event, p, *target, hit, client, message);
    out = mouseMsg(event, p, *target, hit, client, message);
    return true;
}

bool keyMessage(const InputEvent& event, MSG& out) {
    MessageQueue& q = queue();
    WindowManager& m = manager();
    bool down = event.kind == InputEvent::keyDown;
    if (event.key == VK_MENU) q.altDown = down;
    if (event.key == VK_SHIFT) q.shiftDown = down;
    // Keys go to the focus window, else the active window; with neither the event is dropped.
    WindowPtr target = findWindow(m.focus, false);
    if (!target) target = findWindow(m.active, false);
    if (!target) return false;
    bool alt = event.alt || q.altDown;
    bool system = alt || event.key == VK_F10 || (event.key == VK_MENU);
    out = MSG{};
    out.hwnd = target->handle;
    out.message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    out.wParam = event.key;
    // lParam holds a repeat count of 1, bit 29 when Alt is down, and bits 30 and 31 on release.
    LPARAM lParam = 1;
    if (alt) lParam |= LPARAM(1) << 29;
    if (!down) lParam |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
    // Keeps the low 32 bits and sign-extends them, so a release with bit 31 set gives a negative
    // lParam, as a 32-bit LPARAM would.
    out.lParam = static_cast<LPARAM>(static_cast<std::int32_t>(static_cast<std::uint32_t>(lParam)));
    out.time = event.time;
    out.pt = q.cursor;
    // TranslateMessage later looks up the character stored here for this key code.
    if (down) q.keyCharacters[event.key] = event.character;
    return true;
}

bool nextInputMessage(MSG& out) {
    MessageQueue& q = queue();
    // Events that give no message, such as a click over no window, are dropped and the next one is
    // tried.
    while (!q.input.empty()) {
        InputEvent event = q.input.front();
        q.input.pop_front();
        // Consecutive moves collapse into the last one.
        if (event.kind == InputEvent::motion && !q.input.empty() && q.input.front().kind == InputEvent::motion &&
            q.input.front().window == event.window)
            continue;
        bool made = event.kind == InputEvent::keyDown || event.kind == InputEvent::keyUp ? keyMessage(event, out)
                                                                                          : mouseMessage(event, out);
        if (made) return true;
    }
    return false;
}

} // namespace

bool takeMessage(MSG* message, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
    MessageQueue& q = queue();
    backend().pump();
    // 1. Posted messages; those for windows that are gone are dropped.
    for (auto it = q.posted.begin(); it != q.posted.end();) {
        if (it->hwnd && !findWindow(it->hwnd, false)) {
            it = q.posted.erase(it);
            continue;
        }
        // Posted messages that fail the filter stay queued in order; the first matching one is
        // taken.
        if (inFilter(*it, filter, filterMin, filterMax)) {
            *message = *it;
            if (remove) q.posted.erase(it);
            return true;
        }
        ++it;
    }
    // 2. Input.
    while (!q.translatedInput.empty()) {
        // Input translated by an earlier peek is served before new raw input, so a peek followed
        // by a get returns the same message.
        MSG m = q.translatedInput.front();
        if (!findWindow(m.hwnd, false)) {
            q.translatedInput.pop_front();
            continue;
        }
        *message = m;
        if (remove) q.translatedInput.pop_front();
        return true;
    }
    MSG input;
    // Translation changes state such as double-click tracking and activation, so a peeked message
    // is stored in translatedInput rather than translated twice.
    if (nextInputMessage(input)) {
        *message = input;
        if (!remove) q.translatedInput.push_back(input);
        return true;
    }
    // 3. The quit message, once nothing else is waiting.
    if (q.quit) {
        *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, currentTime(), q.cursor};
        if (remove) q.quit = false;
        return true;
    }
    // 4. Paint, synthesized for windows with something invalid.
    if (WindowPtr w = windowNeedingPaint()) {
        // WM_PAINT is never removed here: it is produced again on each call until
        // windowNeedingPaint stops returning the window.
        if (!filter || inFilter(MSG{w->handle, WM_PAINT, 0, 0, 0, {}}, filter, filterMin, filterMax)) {
            *message = MSG{w->handle, WM_PAINT, 0, 0, currentTime(), q.cursor};
            return true;
        }
    }
    return false;
}

} // namespace win32::detail

using namespace win32::detail;

BOOL GetMessageA(MSG* message, HWND filter, UINT filterMin, UINT filterMax) {
    if (!message) {
        SetLastError(998);   // ERROR_NOACCESS
        return -1;
    }
    if (filter && !findWindow(filter)) return -1;
    for (;;) {
        // WM_QUIT gives FALSE and every other message TRUE; with nothing waiting the backend
        // presents and blocks in wait, and a failed wait returns -1.
        if (takeMessage(message, filter, filterMin, filterMax, true)) return message->message == WM_QUIT ? FALSE : TRUE;
        backend().present();
        if (!backend().wait()) {
            SetLastError(1400);
            return -1;
        }
    }
}

BOOL PeekMessageA(MSG* message, HWND filter, UINT filterMin, UINT filterMax, UINT remove) {
    if (!message) return FALSE;
    // Only the PM_REMOVE bit decides removal.
    return takeMessage(message, filter, filterMin, filterMax, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* message) {
    if (!message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) return FALSE;
    MessageQueue& q = queue();
    auto it = q.keyCharacters.find(message->wParam);
    if (it == q.keyCharacters.end() || it->second == 0) return FALSE;
    UINT charMessage = message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // The character message goes to the front of the posted queue, ahead of anything posted
    // earlier, so it is the next message taken; widening through unsigned char keeps values above
    // 127 positive.
    q.posted.push_front(MSG{message->hwnd, charMessage, static_cast<WPARAM>(static_cast<unsigned char>(it->second)),
                            message->lParam, message->time, message->pt});
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* message) {
    if (!message || !message->hwnd) return 0;
    WindowPtr window = findWindow(message->hwnd);
    if (!window) return 0;
    LRESULT result = send(window, message->message, message->wParam, message->lParam);
    backend().present();
    return result;
}

LRESULT SendMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowPtr window = findWindow(handle);
    if (!window) return 0;
    return send(window, message, wParam, lParam);
}

BOOL PostMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null handle is allowed and posts a message with no window, which takeMessage does not drop
    // as belonging to a vanished window.
    if (handle && !findWindow(handle)) return FALSE;
    queue().posted.push_back(MSG{handle, message, wParam, lParam, currentTime(), queue().cursor});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    // Only a flag: takeMessage produces WM_QUIT once posted messages and input are drained, and a
    // second call only replaces the exit code.
    queue().quit = true;
    queue().quitCode = exitCode;
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}
