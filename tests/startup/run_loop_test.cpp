// The run loop: the box for each kind of exception that leaves the desktop's
// event loop, and whether the desktop resumes, is left, or the process ends.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <testsupport/desktop_fixture.h>
#include <windows.h>
#include <win32/crt.h>

#include "crash_diagnostics.h"
#include "shared/exceptions.h"
#include "shared/globals.h"
#include "run_loop.h"

namespace vintor::test {
namespace {

constexpr ushort cmThrow = 990;

// A view on the desktop that throws what it is told when cmThrow reaches it.
class Thrower : public TView {
public:
    explicit Thrower(std::function<void()> f) : TView(TRect(0, 0, 1, 1)), raise(std::move(f)) {
        options |= ofSelectable;
    }
    void handleEvent(TEvent& event) override {
        TView::handleEvent(event);
        if (event.what == evCommand && event.message.command == cmThrow) {
            clearEvent(event);
            raise();
        }
    }
    std::function<void()> raise;
};

// The desktop on an 80x25 headless screen (see testsupport/desktop_fixture.h),
// run by the run loop itself.
class RunLoopTest : public HeadlessDesktopTest {
protected:
    RunLoopTest() : HeadlessDesktopTest(80, 25) {}
    void TearDown() override { stop(); }

    // The lines of the open box's text (from its text area's first row).
    std::vector<std::string> boxLines(int count) {
        std::vector<std::string> lines;
        for (int y = 9; y < 9 + count; ++y) {
            std::string s = screen.text(13, y, 45);
            s.erase(s.find_last_not_of(' ') + 1);
            lines.push_back(s);
        }
        return lines;
    }

    // Runs the desktop; the first step puts a thrower on the desktop and
    // sends it the command. Steps after it see the box.
    void runWith(std::function<void()> raise, std::vector<std::function<void()>> steps) {
        screen.driver().quitWhenDrained = true;
        screen.then([this, raise] {
            TProgram::deskTop->insert(new Thrower(raise));
            screen.command(cmThrow);
        });
        for (auto& s : steps)
            screen.then(std::move(s));
        runConsoleApplication(ArgumentList{"vintor64"}, ftExe);
        screen.driver().quitWhenDrained = false;
        app = static_cast<ConsoleApplication*>(TProgram::application);
    }
};

TEST_F(RunLoopTest, EachExceptionKindGetsItsBoxAndReaction) {
    struct Case {
        const char* kind;
        std::function<void()> raise;
        std::vector<std::string> lines;   // empty: no box
        const char* answer;               // tmux-like key name of the answer
        bool resumes;
    };
    const Case cases[] = {
        {.kind = "application",
         .raise = [] { throw VN_Exception_Application("boom", 1, 1); },
         .lines = {"E73", "boom", "", "E15"},
         .answer = "n",
         .resumes = false},
        {.kind = "application, Esc",
         .raise = [] { throw VN_Exception_Application("boom", 1, 1); },
         .lines = {"E73", "boom", "", "E15"},
         .answer = "esc",
         .resumes = false},
        {.kind = "windows",
         .raise = [] { throw VN_Exception_Windows("boom", 1, 1); },
         .lines = {"E84", "", "boom"},
         .answer = "enter",
         .resumes = false},
        {.kind = "database warning",
         .raise = [] { throw VN_Exception_DataBaseWarning("boom", 1, 1); },
         .lines = {"boom"},
         .answer = "enter",
         .resumes = true},
        {.kind = "database",
         .raise = [] { throw VN_Exception_DataBase("boom", 1, 1); },
         .lines = {"E85", "", "boom"},
         .answer = "esc",
         .resumes = false},
        {.kind = "parser",
         .raise = [] { throw VN_Exception_ParserError("boom", 3, 4); },
         .lines = {},
         .answer = "",
         .resumes = false},
        {.kind = "base",
         .raise = [] { throw VN_Exception("boom", 1, 1); },
         .lines = {"E73", "E74", "E15"},
         .answer = "n",
         .resumes = true},
        {.kind = "out of range",
         .raise = [] { throw std::out_of_range("x"); },
         .lines = {"E73", "E74", "E15"},
         .answer = "n",
         .resumes = true},
        {.kind = "other", .raise = [] { throw 42; }, .lines = {"E73", "E74", "E15"}, .answer = "esc", .resumes = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::vector<std::string> shown;
        std::string title;
        std::vector<std::function<void()>> steps;
        if (!c.lines.empty())
            steps.push_back([&] {
                shown = boxLines(int(c.lines.size()));
                title = screen.text(10, 7, 50);
                const std::string a = c.answer;
                screen.key(a == "n" ? ushort('n') : a == "esc" ? kbEsc : kbEnter);
            });
        // The language is copied before every run: only a resumed desktop copies it again.
        runWith([&] {
            helpLanguage = 0;
            c.raise();
        }, steps);

        EXPECT_EQ(shown, c.lines);
        if (!c.lines.empty()) {
            EXPECT_NE(title.find("Error"), std::string::npos) << title;
        }
        EXPECT_EQ(helpLanguage == uiLanguage, c.resumes);
        stop();
    }
}

TEST_F(RunLoopTest, ResumingCopiesTheLanguageAgain) {
    runWith([] {
        EXPECT_EQ(helpLanguage, 1);
        uiLanguage = 2;
        throw VN_Exception_DataBaseWarning("again", 1, 1);
    }, {[&] { screen.key(kbEnter); }});
    EXPECT_EQ(helpLanguage, 2);
}

TEST_F(RunLoopTest, YesEndsTheProcessWithStatusOne) {
    const std::function<void()> raises[] = {
        [] { throw VN_Exception_Application("boom", 1, 1); },
        [] { throw std::bad_alloc(); },
    };
    for (const auto& raise : raises) {
        EXPECT_EXIT(runWith(raise, {[&] { screen.key('y'); }}), ::testing::ExitedWithCode(1), "");
    }
}

TEST_F(RunLoopTest, OtherInputTypesOpenNoDesktop) {
    // In a child process: these types install the crash diagnostics.
    EXPECT_EXIT(
        {
            for (int type : {ftAsm, ftFor, ftPl, ftPas, ftCc, ftPrg}) {
                runConsoleApplication(ArgumentList{"vintor64"}, type);
                app = static_cast<ConsoleApplication*>(TProgram::application);
                if (!app || screen.flushCount() != 0)
                    std::exit(2);   // no application made, or the desktop ran
                stop();
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

int win32Boxes = 0;
int countBox(HWND, LPCSTR, LPCSTR, UINT) {
    ++win32Boxes;
    return IDOK;
}

// Each accepted input type through the process entry, in a process of its
// own since the diagnostics stay installed: exe runs the desktop without
// them; the six others show nothing, install them and end with status 0.
TEST_F(RunLoopTest, EveryAcceptedInputTypeThroughTheEntry) {
    const struct {
        const char* extension;
        const char* outcome;
    } cases[] = {
        {"exe", "status 0, boxes 0, desktop 1, installed 0, filter 0, handler 0"},
        {"asm", "status 0, boxes 0, desktop 0, installed 1, filter 1, handler 1"},
        {"for", "status 0, boxes 0, desktop 0, installed 1, filter 1, handler 1"},
        {"pl", "status 0, boxes 0, desktop 0, installed 1, filter 1, handler 1"},
        {"pas", "status 0, boxes 0, desktop 0, installed 1, filter 1, handler 1"},
        {"cc", "status 0, boxes 0, desktop 0, installed 1, filter 1, handler 1"},
        {"prg", "status 0, boxes 0, desktop 0, installed 1, filter 1, handler 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        const std::string name = std::string("input.") + c.extension;
        std::ofstream(name) << "x";
        EXPECT_EXIT(
            {
                win32::setMessageBoxBackend(countBox);
                screen.driver().quitWhenDrained = true;   // the desktop's run returns once it is idle
                argumentList.clear();
                win32::setCommandLineForTest(u"vintor64 -oout -i" + std::u16string(name.begin(), name.end()));
                const int status = WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, 10);
                const bool filter = SetUnhandledExceptionFilter(nullptr) == crashExceptionFilter;
                const bool handler = crt::signal(CRT_SIGSEGV, CRT_SIG_DFL) == onSigSegv;
                std::fprintf(stderr, "status %d, boxes %d, desktop %d, installed %d, filter %d, handler %d", status,
                             win32Boxes, screen.flushCount() != 0, crashHandlersInstalled, filter, handler);
                std::fflush(stderr);
                std::_Exit(0);   // the application is left in place, as the process ends
            },
            ::testing::ExitedWithCode(0), std::string("^") + c.outcome + "$");
    }
}

} // namespace
} // namespace vintor::test
