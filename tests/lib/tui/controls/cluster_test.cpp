// Clusters: the 2-byte data and its place in a dialog's record, the look of
// radio buttons and check boxes, and the keys and the mouse.
#include <cstring>

#include <testsupport/controls_fixture.h>

namespace vintor::test {
namespace {

class ClusterTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        path = new TInputLine(TRect(3, 2, 34, 3), 128);
        dialog->insert(path);
        language = new TRadioButtons(TRect(3, 4, 36, 8),
            new TSItem("Pascal", new TSItem("C/C++", new TSItem("dBase",
            new TSItem("Fortran", new TSItem("Prolog", new TSItem("Assembler", nullptr)))))));
        dialog->insert(language);
        target = new TRadioButtons(TRect(3, 9, 23, 12),
            new TSItem("PE-Exe  32-Bit", new TSItem("DOS-Exe 16-Bit", new TSItem("DOS-Com 16-Bit", nullptr))));
        dialog->insert(target);
        checks = new TCheckBoxes(TRect(24, 9, 36, 12), new TSItem("gdwarf", new TSItem("binary", nullptr)));
        dialog->insert(checks);
        open();
    }

#pragma pack(push, 1)
    struct Record {
        char path[128];
        uint16_t language, target, options;
    };
#pragma pack(pop)

    TInputLine* path = nullptr;
    TRadioButtons* language = nullptr;
    TRadioButtons* target = nullptr;
    TCheckBoxes* checks = nullptr;
};

TEST_F(ClusterTest, DataIsTwoBytesEachBehindTheInputLine) {
    EXPECT_EQ(language->dataSize(), 2);
    EXPECT_EQ(checks->dataSize(), 2);
    EXPECT_EQ(dialog->dataSize(), sizeof(Record));
    EXPECT_EQ(sizeof(Record), 134u);

    Record in{};
    std::strcpy(in.path, "C:\\");
    in.language = 2;
    in.target = 1;
    in.options = 1;
    dialog->setData(&in);
    EXPECT_EQ(language->value, 2);
    EXPECT_EQ(language->sel, 2);   // radio buttons move the selection with the value
    screen.pump();
    // Columns of size.y rows: Prolog and Assembler in the second column.
    EXPECT_EQ(text(3, 4, 11), " ( ) Pascal");
    EXPECT_EQ(text(3, 6, 10), " (\x07) dBase");
    EXPECT_EQ(text(16, 4, 11), " ( ) Prolog");
    EXPECT_EQ(text(24, 9, 11), " [X] gdwarf");
    EXPECT_EQ(text(24, 10, 11), " [ ] binary");
    EXPECT_EQ(attr(3, 4), 0x30);

    Record out;
    std::memset(&out, 0xAA, sizeof(out));
    dialog->getData(&out);
    EXPECT_STREQ(out.path, "C:\\");
    EXPECT_EQ(out.language, 2);
    EXPECT_EQ(out.target, 1);
    EXPECT_EQ(out.options, 1);
}

TEST_F(ClusterTest, ArrowsMoveTheRadioValueAndSpaceTogglesABox) {
    language->select();
    screen.key(kbDown);
    screen.key(kbDown);
    screen.pump();
    EXPECT_EQ(language->value, 2);
    EXPECT_EQ(attr(4, 6), 0x3F);   // the focused item
    screen.key(kbUp);
    screen.key(kbUp);
    screen.key(kbUp);   // wraps to the last item
    screen.pump();
    EXPECT_EQ(language->value, 5);
    screen.key(kbLeft);   // to the first column, bottom row that exists
    screen.pump();
    EXPECT_EQ(language->value, 1);
    screen.key(kbRight);
    screen.pump();
    EXPECT_EQ(language->value, 5);

    checks->select();
    screen.key(kbDown);
    screen.key(' ');
    screen.key(' ');
    screen.key(kbUp);
    screen.key(' ');
    screen.pump();
    EXPECT_EQ(checks->value, 1);
    // Enter and Esc are not the cluster's.
    for (ushort k : {kbEnter, kbEsc}) {
        TEvent e{};
        e.what = evKeyDown;
        e.keyDown.keyCode = k;
        checks->handleEvent(e);
        EXPECT_EQ(e.what, evKeyDown);
    }
}

TEST_F(ClusterTest, MouseAndHotKeysPressItems) {
    clickAt(17, 5);   // "Assembler" in the second column
    screen.pump();
    EXPECT_EQ(language->value, 5);
    EXPECT_TRUE(language->state & sfFocused);

    auto* hot = new TCheckBoxes(TRect(40, 2, 55, 4), new TSItem("~R~ed", new TSItem("~G~reen", nullptr)));
    dialog->insert(hot);
    language->select();
    screen.key(kbAltG);   // Alt and the letter, from anywhere
    screen.pump();
    EXPECT_EQ(hot->value, 2);
    EXPECT_TRUE(hot->state & sfFocused);
    path->select();
    screen.key('r');   // the plain letter in post-process: the input line takes it first
    screen.pump();
    EXPECT_EQ(hot->value, 2);
    EXPECT_NE(std::string(path->data).find('r'), std::string::npos);
}

} // namespace
} // namespace vintor::test
