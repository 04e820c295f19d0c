// The X11 back end: one X window per top-level window, showing the window's
// retained picture; X events become the layer's input and window messages.
#include <cstdlib>
#include <cstring>
#include <poll.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <cairo-xlib.h>

#include <win32/user32.h>
#include <win32/cp1252.h>

#include "backend.h"
#include "window.h"
#include "window_pos.h"

namespace win32::detail {

namespace {

// X takes a window's width and height unsigned and at least 1; an empty
// window is made 1 pixel wide or high.
unsigned int xExtent(int length) { return static_cast<unsigned int>(std::max(1, length)); }

// The X side of a top-level window, held in Window::native and freed by destroyNative. mapped
// follows the server's map and unmap notifications, so present draws only once the window is
// really on screen.
struct NativeWindow {
    ::Window id = 0;
    cairo_surface_t* surface = nullptr;   // the X window as a cairo surface
    bool mapped = false;
};

// Installed for the connection by the X11Backend constructor, so every X protocol error is
// dropped.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }   // races with windows that are gone

// Both cases of a letter give the uppercase code (XK_b gives 'B', 0x42), and the F keys count up
// from VK_F1 (XK_F3 gives 0x72). Anything else gives 0, which handle treats as a key to drop.
WPARAM virtualKey(KeySym sym) {
    if (sym >= XK_a && sym <= XK_z) return 'A' + (sym - XK_a);
    if (sym >= XK_A && sym <= XK_Z) return 'A' + (sym - XK_A);
    if (sym >= XK_0 && sym <= XK_9) return '0' + (sym - XK_0);
    if (sym >= XK_F1 && sym <= XK_F12) return VK_F1 + (sym - XK_F1);
    switch (sym) {
    case XK_space: return VK_SPACE;
    case XK_Return: case XK_KP_Enter: return VK_RETURN;
    case XK_Escape: return VK_ESCAPE;
    case XK_Tab: case XK_ISO_Left_Tab: return VK_TAB;
    case XK_BackSpace: return VK_BACK;
    case XK_Left: return VK_LEFT;
    case XK_Right: return VK_RIGHT;
    case XK_Up: return VK_UP;
    case XK_Down: return VK_DOWN;
    case XK_Alt_L: case XK_Alt_R: case XK_Meta_L: case XK_Meta_R: return VK_MENU;
    case XK_Shift_L: case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L: case XK_Control_R: return VK_CONTROL;
    default: return 0;
    }
}

class X11Backend : public Backend {
public:
    // Looks up the atoms and the cursor once; every window created later shares them.
    explicit X11Backend(Display* display) : display_(display) {
        XSetErrorHandler(ignoreErrors);
        screen_ = DefaultScreen(display_);
        root_ = RootWindow(display_, screen_);
        wmProtocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
        wmDelete_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
        netWmName_ = XInternAtom(display_, "_NET_WM_NAME", False);
        utf8_ = XInternAtom(display_, "UTF8_STRING", False);
        motifHints_ = XInternAtom(display_, "_MOTIF_WM_HINTS", False);
        cursor_ = XCreateFontCursor(display_, XC_left_ptr);
    }

    ~X11Backend() override = default;   // the connection closes with the process

    bool hasScreen() const override { return true; }

    SIZE screenSize() const override {
        return SIZE{DisplayWidth(display_, screen_), DisplayHeight(display_, screen_)};
    }

    // Creates the X window hidden at the window's screen rectangle, and showNative maps it later.
    // The close button arrives as a WM_DELETE_WINDOW client message, and windows with
    // WS_EX_NOACTIVATE bypass the window manager.
    bool createNative(Window& w) override {
        XSetWindowAttributes a{};
        a.background_pixmap = None;
        a.border_pixel = 0;
        a.bit_gravity = NorthWestGravity;
        a.cursor = cursor_;
        a.event_mask = ExposureMask | StructureNotifyMask | FocusChangeMask | KeyPressMask | KeyReleaseMask |
                       ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;
        // Windows that are never activated (menus) stay out of the window manager's hands.
        bool passive = (w.exStyle & WS_EX_NOACTIVATE) != 0;
        a.override_redirect = passive ? True : False;
        Visual* visual = DefaultVisual(display_, screen_);
        ::Window id = XCreateWindow(display_, root_, w.rect.left, w.rect.top, xExtent(w.width()),
                                    xExtent(w.height()), 0, DefaultDepth(display_, screen_), InputOutput, visual,
                                    CWBackPixmap | CWBorderPixel | CWBitGravity | CWCursor | CWEventMask |
                                        CWOverrideRedirect,
                                    &a);
        if (!id) return false;
        auto* native = new NativeWindow;
        native->id = id;
        // The drawing surface gets the same at-least-1 size as the X window, so a 0 x 20 window
        // becomes 1 x 20.
        native->surface = cairo_xlib_surface_create(display_, id, visual, std::max(1, w.width()), std::max(1, w.height()));
        w.native = native;

        std::string name = w.windowClass->name;
        // XClassHint takes non-const char pointers, so the class name is copied into a local
        // string that outlives the call.
        XClassHint hint{const_cast<char*>(name.c_str()), const_cast<char*>(name.c_str())};
        XSetClassHint(display_, id, &hint);
        Atom protocols[] = {wmDelete_};
        XSetWMProtocols(display_, id, protocols, 1);
        // Our frame is the only frame.
        long motif[5] = {2 /* decorations */, 0, 0, 0, 0};
        XChangeProperty(display_, id, motifHints_, motifHints_, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(motif), 5);
        XSizeHints* size = XAllocSizeHints();
        // USPosition asks the window manager to keep the position the program chose instead of
        // placing the window itself.
        size->flags = USPosition | PPosition | PSize;
        size->x = w.rect.left;
        size->y = w.rect.top;
        size->width = w.width();
        size->height = w.height();
        XSetWMNormalHints(display_, id, size);
        XFree(size);
        XWMHints* wmHints = XAllocWMHints();
        wmHints->flags = InputHint | StateHint;
        wmHints->input = True;
        wmHints->initial_state = NormalState;
        XSetWMHints(display_, id, wmHints);
        XFree(wmHints);
        titleNative(w);
        // The window is registered last, so events are matched only to windows whose setup has
        // finished.
        byId_[id] = w.handle;
        return true;
    }

    // The id leaves byId_ first, so events still queued for it find no window in windowOf and are
    // ignored.
    void destroyNative(Window& w) override {
        auto* native = static_cast<NativeWindow*>(w.native);
        if (!native) return;
        byId_.erase(native->id);
        cairo_surface_destroy(native->surface);
        XDestroyWindow(display_, native->id);
        XFlush(display_);
        delete native;
        w.native = nullptr;
    }

    // Mapping does not set mapped, which waits for MapNotify; the dirty flag makes present copy
    // the picture at that point.
    void showNative(Window& w, bool show) override {
        auto* native = static_cast<NativeWindow*>(w.native);
        if (!native) return;
        if (show) {
            XMapRaised(display_, native->id);
            w.dirty = true;
        } else {
            XUnmapWindow(display_, native->id);
            native->mapped = false;
        }
        XFlush(display_);
    }

    void moveNative(Window& w) override {
        auto* native = static_cast<NativeWindow*>(w.native);
        if (!native) return;
        XMoveResizeWindow(display_, native->id, w.rect.left, w.rect.top, xExtent(w.width()), xExtent(w.height()));
        // The cairo surface of an X window does not follow the window's size by itself, so it is
        // resized alongside it.
        cairo_xlib_surface_set_size(native->surface, std::max(1, w.width()), std::max(1, w.height()));
        w.dirty = true;
    }

    void raiseNative(Window& w) override {
        if (auto* native = static_cast<NativeWindow*>(w.native)) XRaiseWindow(display_, native->id);
    }

    void titleNative(Window& w) override {
        auto* native = static_cast<NativeWindow*>(w.native);
        if (!native) return;
        // The title is sent twice: converted to UTF-8 for _NET_WM_NAME, and as the raw bytes for
        // WM_NAME.
        std::string utf8 = cp1252ToUtf8(w.text.c_str());
        XChangeProperty(display_, native->id, netWmName_, utf8_, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
        // WM_NAME as Latin-1 text: the CP1252 bytes above 0x9F are the same characters.
        XChangeProperty(display_, native->id, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(w.text.data()), static_cast<int>(w.text.size()));
    }

    void iconifyNative(Window& w) override {
        if (auto* native = static_cast<NativeWindow*>(w.native)) XIconifyWindow(display_, native->id, screen_);
    }

    bool hasInputFocus() const override {
        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        // True only when X focus is on one of this back end's windows.
        return byId_.count(focus) != 0;
    }

    void focusNative(Window& w) override {
        if (auto* native = static_cast<NativeWindow*>(w.native))
            XSetInputFocus(display_, native->id, RevertToParent, CurrentTime);
    }

    // Copies each dirty, mapped window's retained picture onto its X window; the SOURCE operator
    // replaces the pixels instead of blending them. A window that is still unmapped keeps its
    // dirty flag, so it is drawn once MapNotify arrives.
    void present() override {
        bool any = false;
        for (auto& [id, handle] : byId_) {
            WindowPtr w = findWindow(handle, false);
            if (!w || !w->dirty || !w->surface) continue;
            auto* native = static_cast<NativeWindow*>(w->native);
            if (!native || !native->mapped) continue;
            cairo_surface_flush(w->surface);
            cairo_t* cr = cairo_create(native->surface);
            cairo_set_source_surface(cr, w->surface, 0, 0);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr);
            cairo_destroy(cr);
            cairo_surface_flush(native->surface);
            w->dirty = false;
            any = true;
        }
        if (any) XFlush(display_);
    }

    void pump() override {
        bool focusLeft = false;
        bool focusCame = false;
        // XPending flushes output and reads what the server sent, so the loop drains every waiting
        // event without blocking.
        while (XPending(display_)) {
            XEvent e;
            XNextEvent(display_, &e);
            handle(e, focusLeft, focusCame);
        }
        // Focus moving between two of our windows comes as out and in: only a
        // focus that left them all deactivates the application.
        if (focusLeft && !focusCame && !hasInputFocus() && manager().applicationActive) deactivateApplication();
    }

    // Output is flushed first so that requests still in the buffer reach the server before the
    // wait. poll blocks with no timeout and is retried while it fails, as when a signal interrupts
    // it; the result is always true.
    bool wait() override {
        XFlush(display_);
        if (XPending(display_)) return true;
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        while (poll(&fd, 1, -1) < 0) {
        }
        return true;
    }

private:
    WindowPtr windowOf(::Window id) {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : findWindow(it->second, false);
    }

    // Every id in byId_ belongs to a window whose native was set in createNative, so native is not
    // null here.
    void handle(XEvent& e, bool& focusLeft, bool& focusCame) {
        WindowPtr w = windowOf(e.xany.window);
        if (!w) return;
        auto* native = static_cast<NativeWindow*>(w->native);
        switch (e.type) {
        case Expose:
            w->dirty = true;
            break;
        case MapNotify:
            native->mapped = true;
            w->dirty = true;
            // Nothing else gives focus without a window manager; Windows activates a shown window.
            if (!(w->exStyle & WS_EX_NOACTIVATE)) XSetInputFocus(display_, native->id, RevertToParent, CurrentTime);
            break;
        case UnmapNotify:
            native->mapped = false;
            break;
        // The position comes from translating the window origin to root, because the event's own x
        // and y can be relative to a window manager's frame. A drag from (100, 100) to (150, 120)
        // at the same size only moves rect; a new size also resizes the X surface.
        case ConfigureNotify: {
            int x = 0, y = 0;
            ::Window child = 0;
            XTranslateCoordinates(display_, native->id, root_, 0, 0, &x, &y, &child);
            int width = e.xconfigure.width, height = e.xconfigure.height;
            if (x != w->rect.left || y != w->rect.top || width != w->width() || height != w->height()) {
                if (width != w->width() || height != w->height())
                    cairo_xlib_surface_set_size(native->surface, std::max(1, width), std::max(1, height));
                // A change made by the window manager alters only position and size, never z order
                // or activation.
                applyWindowPos(w, WINDOWPOS{w->handle, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE});
                w->dirty = true;
            }
            break;
        }
        case ClientMessage:
            // The close request reaches the window procedure as WM_SYSCOMMAND, which it may handle
            // itself or pass on.
            if (e.xclient.message_type == wmProtocols_ && static_cast<Atom>(e.xclient.data.l[0]) == wmDelete_)
                PostMessageA(w->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case FocusIn:
            // Focus changes caused by grabs, by the pointer, or between a window and its
            // subwindows do not change activation.
            if (e.xfocus.mode == NotifyGrab || e.xfocus.detail == NotifyPointer || e.xfocus.detail == NotifyInferior) break;
            focusCame = true;
            // Activates only when the window is not already the active one, so repeated FocusIn
            // events send no repeated activation.
            if (manager().active != w->handle) activate(w, WA_ACTIVE);
            break;
        case FocusOut:
            if (e.xfocus.mode == NotifyGrab || e.xfocus.detail == NotifyPointer || e.xfocus.detail == NotifyInferior) break;
            // Only recorded here; pump decides after the whole batch whether focus has left the
            // application.
            focusLeft = true;
            break;
        case MotionNotify:
            pointer(InputEvent::motion, *w, e.xmotion.x, e.xmotion.y, e.xmotion.time);
            break;
        case ButtonPress:
            // Only the left button becomes input; other buttons are ignored.
            if (e.xbutton.button == Button1)
                pointer(InputEvent::buttonDown, *w, e.xbutton.x, e.xbutton.y, e.xbutton.time);
            break;
        case ButtonRelease:
            if (e.xbutton.button == Button1)
                pointer(InputEvent::buttonUp, *w, e.xbutton.x, e.xbutton.y, e.xbutton.time);
            break;
        case KeyPress:
        case KeyRelease: {
            char text[8] = {0};
            KeySym sym = 0;
            // n is the number of text bytes the key produced, and sym supplies the virtual key.
            int n = XLookupString(&e.xkey, text, sizeof text, &sym, nullptr);
            InputEvent input;
            input.kind = e.type == KeyPress ? InputEvent::keyDown : InputEvent::keyUp;
            input.key = virtualKey(sym);
            // Keys that virtualKey does not know are dropped, together with the character they
            // would type.
            if (!input.key) break;
            input.alt = (e.xkey.state & Mod1Mask) != 0;
            // Latin-1 characters are the CP1252 characters above 0x9F and ASCII.
            if (n == 1) input.character = text[0];
            input.window = w->handle;
            input.time = currentTime();
            queueInput(input);
            break;
        }
        default:
            break;
        }
    }

    // Turns window-relative X coordinates into screen coordinates by adding the window origin, so
    // x = 15 in a window at left 200 becomes 215. The X timestamp is unused; currentTime stamps
    // the input as the headless back end does.
    void pointer(InputEvent::Kind kind, const Window& w, int x, int y, Time) {
        InputEvent input;
        input.kind = kind;
        input.x = w.rect.left + x;
        input.y = w.rect.top + y;
        input.window = w.handle;
        input.time = currentTime();
        queueInput(input);
    }

    Display* display_;
    int screen_;
    ::Window root_;
    Atom wmProtocols_, wmDelete_, netWmName_, utf8_, motifHints_;
    Cursor cursor_;
    // Maps each X window id to the handle of the window it belongs to; present walks the map, and
    // windowOf resolves events through it.
    std::map<::Window, HWND> byId_;
};

} // namespace

// An unset or empty DISPLAY, or a display that will not open, gives null, and backend() then falls
// back to the back end with no screen.
std::unique_ptr<Backend> makeX11Backend() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return nullptr;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return nullptr;
    return std::make_unique<X11Backend>(display);
}

} // namespace win32::detail
