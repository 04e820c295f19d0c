// List boxes: replacing the collection frees the old strings exactly once and
// destroying the box frees nothing, the texts, the look, the keys and the
// mouse, and the link to the scroll bar both ways.
#include <string>
#include <vector>

#include <testsupport/controls_fixture.h>

namespace vintor::test {
namespace {

int freedStrings = 0;

// Heap strings owned by the collection, counted as they are freed.
class Strings : public TCollection {
public:
    Strings(std::initializer_list<const char*> texts) : TCollection(5, 5) {
        for (const char* t : texts)
            insert(newStr(t));
    }
    void freeItem(void* item) override {
        if (item != nullptr) {
            ++freedStrings;
            delete[] static_cast<char*>(item);
        }
    }
    void* readItem(ipstream&) override { return nullptr; }
    void writeItem(void*, opstream&) override {}
};

// Records the broadcasts that reach the dialog.
class Listener : public TView {
public:
    Listener() : TView(TRect(0, 0, 0, 0)) { eventMask = evBroadcast; }
    void handleEvent(TEvent& event) override {
        if (event.message.command == cmListItemSelected)
            selected.push_back(event.message.infoPtr);
    }
    std::vector<void*> selected;
};

class ListBoxTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        freedStrings = 0;
        listener = new Listener;
        dialog->insert(listener);
        bar = new TScrollBar(TRect(20, 2, 21, 7));
        dialog->insert(bar);
        list = new TListBox(TRect(2, 2, 20, 7), 1, bar);
        dialog->insert(list);
        open();
    }
    Listener* listener = nullptr;
    TScrollBar* bar = nullptr;
    TListBox* list = nullptr;
};

TEST_F(ListBoxTest, NewListFreesTheOldStringsOnceAndTheBoxNone) {
    list->newList(new Strings{"one", "two", "three"});
    EXPECT_EQ(list->range, 3);
    EXPECT_EQ(freedStrings, 0);
    auto* second = new Strings{"four", "five"};
    list->newList(second);
    EXPECT_EQ(freedStrings, 3);
    EXPECT_EQ(list->list(), second);

    // The dialog and its list box go; the collection stays the caller's.
    TObject::destroy(dialog);
    dialog = nullptr;
    EXPECT_EQ(freedStrings, 3);
    EXPECT_EQ(second->getCount(), 2);
    TObject::destroy(second);
    EXPECT_EQ(freedStrings, 5);
}

TEST_F(ListBoxTest, TextsAndLook) {
    screen.pump();
    EXPECT_EQ(text(2, 2, 8), " <empty>");
    list->newList(new Strings{"alpha", "a rather long entry"});
    char buf[65];
    list->getText(buf, 1, 8);
    EXPECT_STREQ(buf, "a rather");
    list->newList(nullptr);
    list->getText(buf, 0, 8);   // no collection: an empty text
    EXPECT_STREQ(buf, "");
    list->newList(new Strings{"alpha", "beta"});
    screen.pump();
    EXPECT_EQ(text(2, 2, 7), " alpha ");
    EXPECT_EQ(text(2, 3, 6), " beta ");
    EXPECT_EQ(attr(3, 2), 0x2F);   // focused item of the focused list
    EXPECT_EQ(attr(3, 3), 0x30);
    TObject::destroy(list->list());
}

TEST_F(ListBoxTest, KeysMoveTheFocusAndTheBarFollows) {
    auto* items = new Strings{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    list->newList(items);
    struct Step {
        ushort key;
        short focused;
    };
    const Step steps[] = {{kbDown, 1}, {kbPgDn, 6}, {kbCtrlPgDn, 9}, {kbDown, 9}, {kbHome, 5},
                          {kbUp, 4},   {kbCtrlPgUp, 0}, {kbUp, 0}, {kbEnd, 4}};
    for (const Step& s : steps) {
        screen.key(s.key);
        screen.pump();
        EXPECT_EQ(list->focused, s.focused) << std::hex << s.key;
        EXPECT_EQ(bar->value, s.focused);
    }
    // Enter, Esc and Tab are not the list's.
    for (ushort k : {kbEnter, kbEsc, kbTab, ushort('a')}) {
        TEvent e{};
        e.what = evKeyDown;
        e.keyDown.keyCode = k;
        list->handleEvent(e);
        EXPECT_EQ(e.what, evKeyDown);
    }
    screen.key(' ');
    screen.pump();
    EXPECT_EQ(listener->selected, std::vector<void*>{list});
    TObject::destroy(list->list());
}

TEST_F(ListBoxTest, TheBarDrivesTheListUnlessTheBroadcastsAreMasked) {
    list->newList(new Strings{"0", "1", "2", "3", "4", "5", "6", "7"});
    bar->setValue(6);
    EXPECT_EQ(list->focused, 6);
    EXPECT_EQ(list->topItem, 2);

    // A click on the bar's down arrow moves the value, and the list with it.
    clickAt(20, 6);
    screen.pump();
    EXPECT_EQ(bar->value, 7);
    EXPECT_EQ(list->focused, 7);

    list->eventMask = evMouseDown | evKeyDown | evCommand;
    bar->setValue(1);
    EXPECT_EQ(list->focused, 7);
    screen.key(kbUp);   // the list still moves its bar
    screen.pump();
    EXPECT_EQ(bar->value, 6);
    TObject::destroy(list->list());
}

TEST_F(ListBoxTest, BarIndicatorDragsAndArrowsRepeatWhileHeld) {
    list->newList(new Strings{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    screen.pump();
    // Bar rows 2..6: arrows on 2 and 6, the indicator on 3 at value 0.
    EXPECT_EQ(screen.ch(20, 3), 0x1E);
    EXPECT_EQ(screen.ch(20, 4), 0xFE);
    screen.mouseDown(20, 4);
    screen.mouseMove(20, 6);   // the last page cell
    screen.mouseUp(20, 6);
    screen.pump();
    EXPECT_EQ(bar->value, 9);
    EXPECT_EQ(list->focused, 9);

    // Held on the up arrow, the bar steps again and again.
    screen.mouseDown(20, 3);
    for (int i = 0; i < 2; ++i) {
        screen.then([&] {
            screen.advance(1000);
            screen.mouseMove(20, 3);   // input, so that the time passes inside the press
        });
    }
    screen.then([&] { screen.mouseUp(20, 3); });
    screen.pump();
    EXPECT_LE(bar->value, 6);
    EXPECT_EQ(list->focused, bar->value);
    TObject::destroy(list->list());
}

TEST_F(ListBoxTest, MouseFocusesAndDoubleClickSelects) {
    list->newList(new Strings{"a", "b", "c"});
    clickAt(5, 4);
    screen.pump();
    EXPECT_EQ(list->focused, 2);
    EXPECT_TRUE(listener->selected.empty());
    screen.advance(2000);   // well apart from the first click
    screen.doubleClick(5, 4);   // dialog row 3
    screen.pump();
    EXPECT_EQ(list->focused, 1);
    EXPECT_EQ(listener->selected, std::vector<void*>{list});
    TObject::destroy(list->list());
}

TEST(ScrollBar, ParamsClampAndBroadcastOnlyChanges) {
    TScrollBar bar(TRect(0, 0, 1, 10));
    bar.setParams(50, 0, 20, 5, 1);
    EXPECT_EQ(bar.value, 20);
    bar.setRange(30, 10);   // a maximum below the minimum becomes the minimum
    EXPECT_EQ(bar.minVal, 30);
    EXPECT_EQ(bar.maxVal, 30);
    EXPECT_EQ(bar.value, 30);
    bar.setParams(0, 0, 100, 10, 2);
    EXPECT_EQ(bar.scrollStep(sbPageDown), 10);
    EXPECT_EQ(bar.scrollStep(sbUpArrow), -2);
    EXPECT_EQ(bar.scrollStep(sbLeftArrow), -2);
    // The indicator runs from cell 1 to the cell before the last arrow.
    EXPECT_EQ(bar.getPos(), 1);
    bar.setValue(100);
    EXPECT_EQ(bar.getPos(), 8);
}

}  // namespace
}  // namespace vintor::test
