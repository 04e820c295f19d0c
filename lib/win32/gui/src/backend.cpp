// The choice of back end, the headless screen and the one without a screen.
#include "backend.h"

#include <algorithm>
#include <deque>

#include <cairo.h>

#include <win32/headless.h>
#include <win32/path.h>
#include <win32/user32.h>

#include "gdi.h"
#include "queue.h"
#include "window.h"

namespace win32::detail {

Backend::~Backend() = default;

namespace {

// Process-wide back end choice: use() sets headlessRequested and the screen size, backend()
// creates current on first need, and current then stays until use() replaces it.
struct Selection {
    bool headlessRequested = false;
    SIZE headlessScreen{1280, 1024};
    std::unique_ptr<Backend> current;
    BackendKind kind = BackendKind::none;
};

// Allocated once and never deleted, so it stays valid for code that runs during static
// destruction.
Selection& selection() {
    static auto* s = new Selection;
    return *s;
}

// Headless script state: idle runs whenever the loop would block, boxes logs every message box
// shown, and answers holds the replies in the order they will be used.
struct HeadlessState {
    std::function<void()> idle;
    std::vector<win32::headless::MessageBoxRecord> boxes;
    std::deque<int> answers;
};

HeadlessState& headlessState() {
    static auto* s = new HeadlessState;
    return *s;
}

// A back end without native windows: what a screen would do with a window
// is nothing. The two such back ends differ only in whether there is a
// screen, how big it is and what waiting does.
class NoNativeWindows : public Backend {
public:
    void destroyNative(Window&) override {}
    void showNative(Window&, bool) override {}
    void moveNative(Window&) override {}
    void raiseNative(Window&) override {}
    void titleNative(Window&) override {}
    void iconifyNative(Window&) override {}
    void focusNative(Window&) override {}
    void present() override {}
    void pump() override {}
};

class HeadlessBackend : public NoNativeWindows {
public:
    explicit HeadlessBackend(SIZE screen) : screen_(screen) {}
    bool hasScreen() const override { return true; }
    SIZE screenSize() const override { return screen_; }
    bool createNative(Window&) override { return true; }
    bool hasInputFocus() const override { return true; }
    // Runs the idle handler once, then reports whether it changed anything the loop reads. A
    // handler that posts one message moves the count from 0 to 1, so wait returns true. With no
    // handler it returns false, meaning nothing will ever arrive.
    bool wait() override {
        HeadlessState& s = headlessState();
        if (!s.idle) return false;
        MessageQueue& q = queue();
        std::size_t before = q.input.size() + q.posted.size();
        bool quitBefore = q.quit;
        // Calling a copy keeps the running function alive even when the handler assigns a new one
        // through onIdle.
        auto handler = s.idle;   // the handler may replace itself
        handler();
        return q.input.size() + q.posted.size() != before || q.quit != quitBefore || windowNeedingPaintExists();
    }

private:
    static bool windowNeedingPaintExists();
    SIZE screen_;
};

class NoBackend : public NoNativeWindows {
public:
    bool hasScreen() const override { return false; }
    SIZE screenSize() const override { return SIZE{1024, 768}; }
    // Returning false makes creation of top-level windows fail, since there is no screen.
    bool createNative(Window&) override { return false; }
    bool hasInputFocus() const override { return false; }
    bool wait() override { return false; }
};

} // namespace

} // namespace win32::detail

#include "paint.h"

namespace win32::detail {

bool HeadlessBackend::windowNeedingPaintExists() { return windowNeedingPaint() != nullptr; }

std::unique_ptr<Backend> makeHeadlessBackend() { return std::make_unique<HeadlessBackend>(selection().headlessScreen); }
std::unique_ptr<Backend> makeNoBackend() { return std::make_unique<NoBackend>(); }

// Chosen on the first call and then kept: headless when use() came first, otherwise X11 when a
// display opens, otherwise the back end with no screen.
Backend& backend() {
    Selection& s = selection();
    if (!s.current) {
        if (s.headlessRequested) {
            s.current = makeHeadlessBackend();
            s.kind = BackendKind::headless;
        } else if ((s.current = makeX11Backend())) {
            s.kind = BackendKind::x11;
        } else {
            s.current = makeNoBackend();
            s.kind = BackendKind::none;
        }
    }
    return *s.current;
}

// Calls backend() so the kind is settled before it is read.
BackendKind backendKind() {
    backend();
    return selection().kind;
}

int headlessMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    HeadlessState& s = headlessState();
    // A null text is logged as empty and a null caption as Error.
    s.boxes.push_back({owner, text ? text : "", caption ? caption : "Error", type});
    // Answers queued with answerNextMessageBox are used first in, first out; when none are left
    // the box returns 1.
    if (s.answers.empty()) return 1;   // IDOK
    int answer = s.answers.front();
    s.answers.pop_front();
    return answer;
}

} // namespace win32::detail

namespace win32::headless {

using namespace win32::detail;

// Drops any back end that is not headless and replaces an existing headless one so the new screen
// size takes effect; when there is none yet, backend() builds the headless one later.
void use(int screenWidth, int screenHeight) {
    Selection& s = selection();
    s.headlessRequested = true;
    s.headlessScreen = SIZE{screenWidth, screenHeight};
    if (s.current && s.kind != BackendKind::headless) s.current.reset();
    if (s.current) s.current = makeHeadlessBackend();
    s.kind = BackendKind::headless;
}

// Returns the window manager, the message queue and the headless script to an empty state; the
// chosen back end is kept.
void reset() {
    WindowManager& m = manager();
    std::vector<WindowPtr> tops;
    // Top-level windows are gathered first, so discardWindow is never called while m.windows is
    // being walked, and only windows without a parent are handed to it.
    for (auto& [handle, window] : m.windows)
        if (!parentOf(*window)) tops.push_back(window);
    for (auto& window : tops) discardWindow(window);
    m.windows.clear();
    m.zOrder.clear();
    m.classes.clear();
    m.active = m.focus = m.capture = nullptr;
    m.applicationActive = false;
    m.cascade = 0;
    m.failCreate.clear();
    m.failRegister.clear();
    MessageQueue& q = queue();
    q = MessageQueue{};
    HeadlessState& h = headlessState();
    h.idle = nullptr;
    h.boxes.clear();
    h.answers.clear();
}

namespace {
// Pointer coordinates are screen coordinates, and unlike X11 input the event names no window.
void pointer(InputEvent::Kind kind, int x, int y) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.time = currentTime();
    queueInput(e);
}
} // namespace

void mouseMove(int x, int y) { pointer(InputEvent::motion, x, y); }
void mouseDown(int x, int y) { pointer(InputEvent::buttonDown, x, y); }
void mouseUp(int x, int y) { pointer(InputEvent::buttonUp, x, y); }
// A press and a release at one point; no motion event is queued.
void click(int x, int y) {
    mouseDown(x, y);
    mouseUp(x, y);
}

void key(WPARAM virtualKey, bool down, bool alt, char character) {
    InputEvent e;
    e.kind = down ? InputEvent::keyDown : InputEvent::keyUp;
    e.key = virtualKey;
    e.alt = alt;
    e.character = character;
    e.time = currentTime();
    queueInput(e);
}

void onIdle(std::function<void()> handler) { headlessState().idle = std::move(handler); }

// Names are stored lower-cased, so the matching ignores case.
void failNextRegistration(const std::string& className) { manager().failRegister.push_back(lowerCase(className)); }
void failNextCreation(const std::string& className) { manager().failCreate.push_back(lowerCase(className)); }

std::vector<MessageBoxRecord> messageBoxes() { return headlessState().boxes; }
void answerNextMessageBox(int answer) { headlessState().answers.push_back(answer); }

// Reads the window's retained picture, not the screen; flushing first makes cairo's pending
// drawing visible in the raw data. A point outside the surface, or a window without a surface,
// gives CLR_INVALID.
COLORREF pixel(HWND topLevel, int x, int y) {
    WindowPtr w = findWindow(topLevel, false);
    if (!w || !w->surface) return CLR_INVALID;
    cairo_surface_flush(w->surface);
    int width = cairo_image_surface_get_width(w->surface), height = cairo_image_surface_get_height(w->surface);
    if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
    const unsigned char* row = cairo_image_surface_get_data(w->surface) + y * cairo_image_surface_get_stride(w->surface);
    // The 32-bit pixel holds red in bits 16 to 23, green in bits 8 to 15 and blue in bits 0 to 7,
    // so 0x00FF8000 gives RGB(255, 128, 0).
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool writePng(HWND topLevel, const std::string& path) {
    WindowPtr w = findWindow(topLevel, false);
    if (!w || !w->surface) return false;
    return cairo_surface_write_to_png(w->surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// The match found first in z order wins; expired and destroyed windows are skipped, and class
// names are compared without regard to case.
HWND findTopLevel(const std::string& className) {
    for (auto& weak : manager().zOrder)
        if (WindowPtr w = weak.lock())
            if (!w->destroyed && lowerCase(w->windowClass->name) == lowerCase(className)) return w->handle;
    return nullptr;
}

// Lists direct children only, in their stored order; an unknown handle gives an empty list.
std::vector<HWND> children(HWND parent) {
    std::vector<HWND> out;
    if (WindowPtr w = findWindow(parent, false))
        for (auto& c : w->children) out.push_back(c->handle);
    return out;
}

} // namespace win32::headless
