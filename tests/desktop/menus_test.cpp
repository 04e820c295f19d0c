// The menu bar and the status line: texts from the catalog, the tabled
// commands, keys, hints and help contexts, and where each key's command lands.
#include <string>
#include <vector>

#include "desktop/commands.h"
#include "fixture.h"

namespace vintor::test {
namespace {

struct Entry {
    const char* name;   // 0 for a separator line
    ushort command;
    ushort key;
    const char* hint;
    ushort helpCtx;
};

struct Submenu {
    const char* title;
    std::vector<Entry> entries;
};

const Entry separator{nullptr, 0, 0, nullptr, 0};

std::string text(const char* s) { return s ? s : "<none>"; }

using MenusTest = DesktopTest;

TEST_F(MenusTest, MenuTreeHoldsTheTabledEntries) {
    const std::vector<Submenu> expected = {
        {"=", {{"E41", cmAsciiChart, kbNoKey, nullptr, 0}}},
        {"E42", {{"E43", cmNewProject, kbF3, "F3", 1}, {"E44", cmReserved101, kbF2, "F2", 0}, separator,
                 {"E45", cmReserved102, kbNoKey, nullptr, 0}, {"E46", cmQuitConfirm, kbAltX, "Alt-X", 0}}},
        {"E47", {{"E48", cmResize, kbCtrlF5, "Cntl-F5", 0}, {"E49", cmNext, kbF6, "F6", 0},
                 {"E50", cmPrev, kbShiftF6, "Shift-F6", 0}, {"E51", cmClose, kbAltF3, "Alt-F3", 0}}},
        {"E52", {{"E53", cmReserved205, kbCtrlF5, "Cntl-F5", 0}, {"E54", cmReserved206, kbF6, "F6", 0}, separator,
                 {"E55", cmAbout, kbAltF1, "F1", 0}}},
    };

    TMenuItem* sub = TProgram::menuBar->menu->items;
    for (const Submenu& s : expected) {
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(text(sub->name), s.title);
        EXPECT_EQ(sub->keyCode, kbNoKey) << s.title;
        EXPECT_EQ(sub->helpCtx, hcNoContext) << s.title;
        ASSERT_NE(sub->subMenu, nullptr) << s.title;
        TMenuItem* item = sub->subMenu->items;
        for (const Entry& e : s.entries) {
            ASSERT_NE(item, nullptr) << s.title;
            SCOPED_TRACE(std::string(s.title) + " / " + text(e.name));
            EXPECT_EQ(text(item->name), text(e.name));
            if (e.name) {
                EXPECT_EQ(item->command, e.command);
                EXPECT_EQ(item->keyCode, e.key);
                EXPECT_EQ(text(item->param), text(e.hint));
                EXPECT_EQ(item->helpCtx, e.helpCtx);
            }
            item = item->next;
        }
        EXPECT_EQ(item, nullptr) << s.title;
        sub = sub->next;
    }
    EXPECT_EQ(sub, nullptr);
}

TEST_F(MenusTest, BarStatusLineAndClockAsShown) {
    EXPECT_EQ(screen.text(0, 0, 20), "  =  E42  E47  E52  ");
    // Four visible items, then the empty slot of two blanks; the hidden
    // bindings take no room.
    EXPECT_EQ(screen.text(0, 24, 24), " E29  E30  E31  E126    ");
    const std::string clock = screen.text(71, 0, 9);
    ASSERT_EQ(clock.size(), 9u);
    for (const std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
        EXPECT_TRUE(clock[i] >= '0' && clock[i] <= '9') << clock;
    EXPECT_EQ(clock[2], ':');
    EXPECT_EQ(clock[5], ':');
    EXPECT_EQ(clock[8], ' ');
    EXPECT_EQ(screen.attr(71, 0), screen.attr(1, 0)) << "the menu bar's normal colour";
}

// The application as the framework routes to it: every command that arrives
// at its dispatch is noted and dropped.
class RoutingApplication : public ConsoleApplication {
public:
    explicit RoutingApplication(const ArgumentList& arguments)
        : TProgInit(&ConsoleApplication::initStatusLine, &ConsoleApplication::initMenuBar, &TProgram::initDeskTop),
          ConsoleApplication(arguments) {}
    void handleEvent(TEvent& event) override {
        TApplication::handleEvent(event);
        if (event.what == evCommand)
            seen.push_back("desktop:" + std::to_string(event.message.command));
        clearEvent(event);
    }
    std::vector<std::string> seen;
};

// A window that notes the commands offered to it, as a focused window or
// dialog would see them first.
class RecordingWindow : public TWindow {
public:
    RecordingWindow(std::vector<std::string>& log) : TWindow(TRect(5, 3, 45, 15), "W", wnNoNumber), seen(log) {}
    void handleEvent(TEvent& event) override {
        if (event.what == evCommand) {
            seen.push_back("window:" + std::to_string(event.message.command));
            clearEvent(event);
            return;
        }
        TWindow::handleEvent(event);
    }
    std::vector<std::string>& seen;
};

class KeyRoutingTest : public DesktopTest {
protected:
    KeyRoutingTest() { startInSetUp = false; }
    void SetUp() override {
        DesktopTest::SetUp();
        routing = new RoutingApplication(ArgumentList{"vintor64"});
        app = routing;
        screen.pump();
    }
    RoutingApplication* routing = nullptr;
};

TEST_F(KeyRoutingTest, KeysGiveTheTabledCommandsWithAndWithoutAWindow) {
    struct Case {
        ushort key;
        const char* without;   // first receiver and command with an empty desktop
        const char* with;      // ... with a selected window
    };
    const Case cases[] = {
        {kbF2, "desktop:207", "window:207"},
        {kbF3, "desktop:202", "window:202"},
        {kbAltX, "desktop:300", "window:300"},
        {kbF1, "desktop:204", "window:204"},
        // Window commands while a window is selected, the spare entries otherwise.
        {kbF6, "desktop:206", "window:7"},
        {kbCtrlF5, "desktop:205", "window:6"},
        {kbShiftDel, "desktop:20", "window:20"},
        {kbCtrlIns, "desktop:21", "window:21"},
        {kbShiftIns, "desktop:22", "window:22"},
    };
    for (const Case& c : cases) {
        routing->seen.clear();
        screen.key(c.key);
        screen.pump();
        EXPECT_EQ(routing->seen, std::vector<std::string>{c.without}) << "key " << std::hex << c.key;
    }

    TProgram::deskTop->insert(new RecordingWindow(routing->seen));
    screen.pump();
    for (const Case& c : cases) {
        routing->seen.clear();
        screen.key(c.key);
        screen.pump();
        EXPECT_EQ(routing->seen, std::vector<std::string>{c.with}) << "key " << std::hex << c.key;
    }
}

} // namespace
} // namespace vintor::test
