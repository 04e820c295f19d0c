/*
 * A gtest fixture on top of OffscreenTest whose test windows all share one window procedure. That
 * procedure appends each message to a log and then lets an optional hook function claim the
 * message before default handling. A test registers a class with registerClass, sets
 * hooks().handler before createWindow so that the hook also sees creation messages, and then
 * checks log() or messagesOnly(). Both the log and the hook live in function-local statics, which
 * captureless callbacks can reach, and SetUp empties both after the base setup.
 */
#pragma once
// Every test starts on an empty off-screen screen, with a window procedure
// that records what it receives.
#include <string>
#include <vector>

#include <testsupport/offscreen_fixture.h>

namespace vintor::test {

// One logged message, with wParam and lParam exactly as delivered.
struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class HeadlessTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        // The log and the hook outlive each test because they are statics, so a handler left by an
        // earlier test would otherwise still run here.
        log().clear();
        hooks() = {};
    }

public:
    // What a test window does besides recording: return a value, or nothing special.
    struct Hooks {
        // A plain function pointer, so only captureless lambdas convert to it. When the handler
        // sets handled, its result is returned as is, which skips both DefWindowProcA and the
        // PostQuitMessage on WM_DESTROY.
        LRESULT (*handler)(HWND, UINT, WPARAM, LPARAM, bool& handled) = nullptr;
    };
    static Hooks& hooks() {
        static Hooks h;
        return h;
    }
    static std::vector<Received>& log() {
        static std::vector<Received> l;
        return l;
    }
    static LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // Logging happens before the hook runs, so claimed messages are still recorded.
        log().push_back({message, wParam, lParam});
        if (hooks().handler) {
            bool handled = false;
            LRESULT r = hooks().handler(window, message, wParam, lParam, handled);
            if (handled) return r;
        }
        if (message == WM_DESTROY) PostQuitMessage(0);
        return DefWindowProcA(window, message, wParam, lParam);
    }

    static void registerClass(const char* name, UINT style = CS_HREDRAW | CS_VREDRAW,
                              COLORREF background = RGB(0, 100, 255)) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = style;
        wc.lpfnWndProc = recordingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = CreateSolidBrush(background);
        wc.lpszClassName = name;
        // A fatal assertion inside a void helper returns only from this helper, so the calling
        // test goes on running.
        ASSERT_NE(RegisterClassExA(&wc), 0);
    }

    static HWND createWindow(const char* className, DWORD style = WS_VISIBLE | WS_OVERLAPPEDWINDOW, int w = 800,
                             int h = 600, DWORD exStyle = WS_EX_CLIENTEDGE) {
        return CreateWindowExA(exStyle, className, "Tabulor", style, CW_USEDEFAULT, CW_USEDEFAULT, w, h, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    }

    // The message ids of the log, in the order they were received.
    static std::vector<UINT> messagesOnly() {
        std::vector<UINT> out;
        for (const Received& r : log()) out.push_back(r.message);
        return out;
    }
};

} // namespace vintor::test
