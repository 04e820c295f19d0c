// Static text layout: line breaks, centring, word wrap and cut-off.
#include <testsupport/test_app.h>

namespace vintor::test {
namespace {

using StaticTextTest = AppTest;

TEST_F(StaticTextTest, LaysOutLinesLikeTheFramework) {
    struct Case {
        const char* text;
        std::vector<std::string> rows;   // 10 columns, 3 rows
    };
    const Case cases[] = {
        {"hello world foo", {"hello     ", "world foo ", "          "}},
        {"a\nb", {"a         ", "b         ", "          "}},
        {"\n\nx", {"          ", "          ", "x         "}},
        {"abcdefghijklmno", {"abcdefghij", "klmno     ", "          "}},
        {"\x03Hi", {"    Hi    ", "          ", "          "}},
        // Centring lasts up to the line end, across wrapped rows.
        {"\x03one two three\nleft", {" one two  ", "  three   ", "left      "}},
        {"exactly10c next", {"exactly10c", "next      ", "          "}},
        {"word      spaced", {"word      ", "spaced    ", "          "}},
        {"1\n2\n3\n4", {"1         ", "2         ", "3         "}},
        {"", {"          ", "          ", "          "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TStaticText* t = new TStaticText(TRect(5, 5, 15, 8), c.text);
        TProgram::deskTop->insert(t);
        screen.pump();
        for (std::size_t y = 0; y < c.rows.size(); ++y)
            EXPECT_EQ(screen.text(5, 6 + int(y), 10), c.rows[y]) << "row " << y;
        TObject::destroy(t);
    }
}

TEST_F(StaticTextTest, DrawsTextBeyond255CharactersAndInItsColour) {
    std::string text = std::string(300, 'a') + "\nZ";
    TDialog* d = new TDialog(TRect(0, 0, 80, 12), "T");
    d->insert(new TStaticText(TRect(1, 1, 79, 11), text.c_str()));
    TProgram::deskTop->insert(d);
    screen.pump();
    // 300 letters fill three rows of 78 and 66 cells of a fourth; Z follows.
    EXPECT_EQ(screen.text(1, 5, 66), std::string(66, 'a'));
    EXPECT_EQ(screen.text(67, 5, 1), " ");
    EXPECT_EQ(screen.text(1, 6, 2), "Z ");
    EXPECT_EQ(screen.attr(1, 2), 0x70);   // gray dialog's static text colour
}

} // namespace
} // namespace vintor::test
