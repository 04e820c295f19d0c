// Histories: the lists per id shared by every control with that id, what is
// recorded when, and the drop-down list that puts a chosen entry back.
#include <string>
#include <vector>

#include <testsupport/controls_fixture.h>

namespace vintor::test {
namespace {
std::vector<std::string> entries(uchar id) {
    std::vector<std::string> out;
    for (int i = 0; i < historyCount(id); ++i)
        out.push_back(historyStr(id, i));
    return out;
}

TEST(HistoryList, NewestFirstDuplicatesMoveUpEmptyIgnored) {
    clearHistory();
    historyAdd(10, "a");
    historyAdd(10, "b");
    historyAdd(11, "other");
    historyAdd(10, "");
    historyAdd(10, "a");
    EXPECT_EQ(entries(10), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(entries(11), std::vector<std::string>{"other"});
    EXPECT_EQ(historyStr(10, 2), nullptr);
    EXPECT_EQ(historyStr(10, -1), nullptr);

    // When the lists are full the oldest entries go, whatever their id.
    for (int i = 0; i < 200; ++i)
        historyAdd(12, ("entry number " + std::to_string(i)).c_str());
    EXPECT_EQ(historyCount(10), 0);
    EXPECT_EQ(historyStr(12, 0), std::string("entry number 199"));
    clearHistory();
}

class HistoryTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        first = new TInputLine(TRect(3, 2, 34, 3), 64);
        dialog->insert(first);
        dialog->insert(new THistory(TRect(34, 2, 37, 3), first, 10));
        second = new TInputLine(TRect(3, 5, 34, 6), 64);
        dialog->insert(second);
        dialog->insert(new THistory(TRect(34, 5, 37, 6), second, 10));
        open();
    }
    TInputLine* first = nullptr;
    TInputLine* second = nullptr;
};

TEST_F(HistoryTest, TwoControlsWithOneIdShareTheList) {
    EXPECT_EQ(text(34, 2, 3), "\xDE\x19\xDD");
    first->setData(const_cast<char*>("alpha"));
    second->setData(const_cast<char*>("beta"));
    // A button press broadcasts cmRecordHistory: every history records its line.
    message(dialog, evBroadcast, cmRecordHistory, nullptr);
    EXPECT_EQ(historyCount(10), 2);

    // Losing the focus records too.
    second->select();
    screen.type("gamma");
    screen.key(kbTab);
    screen.pump();
    EXPECT_EQ(entries(10).front(), "gamma");

    // The drop-down of the first line offers what the second one recorded.
    first->select();
    screen.key(kbDown);
    screen.then([&] {
        // The list opens over the line, newest first: the line's own text on
        // top, the entry before it focused.
        EXPECT_EQ(text(3, 2, 6), " alpha");
        EXPECT_EQ(text(3, 3, 6), " gamma");
        EXPECT_EQ(text(3, 4, 6), " beta ");
        screen.key(kbDown);   // to "beta"
        screen.key(kbEnter);
    });
    screen.pump();
    EXPECT_EQ(std::string(first->data), "beta");
    EXPECT_EQ(first->selEnd, 4);   // selected whole, so typing replaces it

    // Esc leaves the line as it was.
    screen.key(kbDown);
    screen.then([&] { screen.key(kbEsc); });
    screen.pump();
    EXPECT_EQ(std::string(first->data), "beta");
}

TEST_F(HistoryTest, AClickOnTheIconOpensTheList) {
    historyAdd(10, "from before");
    second->select();
    clickAt(35, 2);   // the first line's icon: focuses that line and opens its list
    screen.then([&] {
        EXPECT_TRUE(first->state & sfSelected);
        screen.key(kbEnter);
    });
    screen.pump();
    EXPECT_EQ(std::string(first->data), "from before");
}

}  // namespace
}  // namespace vintor::test
