// The catalog: its panels, frame, keys, commands and help.
#include <functional>

#include <tui/tv.h>

#include "desktop/commands.h"
#include "desktop/my_memo_editor.h"
#include "new_project_dialog.h"
#include "fixture.h"
#include "workspace/catalog_dialog.h"
#include "catalog_frame.h"
#include "lb_collection.h"
#include "table_structure_dialog.h"
#include "workspace/workspace_globals.h"

namespace vintor::test {
namespace {

using Catalog = ConsoleApplication::VN_dBaseCatalog;

// Each test starts with one catalog opened on the fixture's 132-column desktop.
class CatalogTest : public WorkspaceTest {
protected:
    void SetUp() override { catalog = openCatalog(); }

    // The screen cell of a dialog cell.
    TScreenCell cellAt(int x, int y) const {
        // makeGlobal turns a cell of the dialog into a screen cell, so checks can be written in
        // dialog coordinates.
        const TPoint p = catalog->makeGlobal(TPoint{x, y});
        return screen.cell(p.x, p.y);
    }

    Catalog* catalog = nullptr;
};

TEST_F(CatalogTest, OpensWithThePlaceholdersAndTheFocusOnPanelSixsButton) {
    const std::vector<std::vector<std::string>> expected = {
        {"Hello", "World"}, {"Hello", "World", "foo", "bar", "fuz", "smell"}, {"Hello", "World"},
        {"Hello", "World"}, {"Hello"},                                       {"system.prg", "program.prg"},
    };
    // catalogLists and catalogItems are shared globals. Each list must belong to this catalog and
    // show the shared collection of its panel.
    for (int i = 0; i < catalogPanelCount; ++i) {
        ASSERT_NE(catalogLists[i], nullptr);
        EXPECT_EQ(catalogLists[i]->owner, catalog);
        EXPECT_EQ(catalogLists[i]->list(), catalogItems[i]);
        EXPECT_EQ(items(catalogLists[i]), expected[size_t(i)]) << "panel " << i + 1;
    }
    auto* focused = dynamic_cast<TButton*>(catalog->current);
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->command, cmNewApplication);

    // Frame view, six bars, six lists, six buttons, in that order.
    std::vector<std::string> kinds;
    TView* p = catalog->first();
    // The subviews form a ring, and next from the last returns to first(). A do-while visits each
    // one once and stops on coming back.
    do {
        kinds.push_back(dynamic_cast<TFrame*>(p)                            ? "window frame"
                        : dynamic_cast<ConsoleApplication::VN_dBaseFrame*>(p) ? "frame"
                        : dynamic_cast<TScrollBar*>(p)                      ? "bar"
                        : dynamic_cast<TListBox*>(p)                        ? "list"
                        : dynamic_cast<TButton*>(p)                         ? "button"
                                                                            : "other");
        p = p->next;
    } while (p != catalog->first());
    std::vector<std::string> order{"window frame"};
    for (const char* kind : {"frame", "bar", "list", "button"})
        order.insert(order.end(), kind == std::string("frame") ? 1 : 6, kind);
    // first() is the front view: the subviews come front to back.
    EXPECT_EQ(std::vector<std::string>(kinds.rbegin(), kinds.rend()), order);

    EXPECT_EQ(catalog->eventMask, evMouseDown | evKeyDown | evCommand | evBroadcast);
    EXPECT_EQ(catalogLists[0]->eventMask, evMouseDown | evKeyDown | evCommand);
    EXPECT_EQ(catalog->flags & (wfGrow | wfZoom), 0);
    // The dialog is 108 wide, so on 132 columns it starts at column (132 - 108) / 2 = 12.
    EXPECT_EQ(catalog->origin.x, (132 - 108) / 2);   // centred on the desktop
}

TEST_F(CatalogTest, FrameDrawsTitlesAndGrid) {
    // Frame column c is dialog column c + 1; titles on frame row 1.
    const std::pair<int, unsigned> titles[] = {{8, 36}, {24, 39}, {41, 38}, {57, 40}, {74, 37}, {89, 35}};
    // Each title starts on the given frame column. Its first three characters must match the
    // message and carry attribute 0x70.
    for (const auto& [column, message] : titles) {
        const TPoint p = catalog->makeGlobal(TPoint{column + 1, 2});
        EXPECT_EQ(screen.text(p.x, p.y, 3), messageText(message));
        EXPECT_EQ(screen.attr(p.x, p.y), 0x70);
    }
    struct Cell {
        int x, y;
        uchar ch;
    };
    const Cell grid[] = {
        {2, 3, 0xCB},   {19, 3, 0xCB},  {104, 3, 0xCB}, {3, 3, 0xCD},    {103, 6, 0xCD}, {2, 6, 0xCC},
        {36, 6, 0xCE},  {104, 6, 0xB9}, {2, 16, 0xC8},  {87, 16, 0xCA},  {104, 16, 0xBC}, {2, 4, 0xBA},
        {70, 15, 0xBA}, {104, 10, 0xBA},
    };
    // Each listed cell is given in dialog coordinates and must hold its character with attribute
    // 0x30.
    for (const Cell& c : grid) {
        EXPECT_EQ(cellAt(c.x, c.y).ch, c.ch) << c.x << "," << c.y;
        EXPECT_EQ(cellAt(c.x, c.y).attr, 0x30) << c.x << "," << c.y;
    }
    EXPECT_EQ(cellAt(105, 3).ch, ' ');   // the top line ends at the last vertical
}

TEST_F(CatalogTest, OnAnEightyColumnScreenTheFrameStopsAtItsDrawBuffer) {
    screen.resize(80, 25);
    screen.pump();
    // A catalog opened on 80 columns keeps its width and is centred off the
    // left edge: frame column c lies on screen column c - 13.
    catalog = openCatalog();
    ASSERT_EQ(catalog->size.x, 108);
    // Frame cell (c, r) is dialog cell (c + 1, r + 1).
    const auto frameCell = [this](int c, int r) { return cellAt(c + 1, r + 1).ch; };
    EXPECT_EQ(frameCell(79, 2), 0xCD);   // the horizontal lines end at column 79
    EXPECT_NE(frameCell(80, 2), 0xCD);
    EXPECT_EQ(frameCell(69, 8), 0xBA);   // verticals before column 80 are drawn,
    EXPECT_NE(frameCell(86, 8), 0xBA);   // those beyond are not
    const TPoint labels = catalog->makeGlobal(TPoint{74 + 1, 2});
    // A title is three characters wide. One starting at 74 ends at 76, inside the 80 drawn
    // columns, while one starting at 89 lies wholly outside them.
    EXPECT_EQ(screen.text(labels.x, labels.y, 3), messageText(37));   // starts at 74: drawn whole
    const TPoint applications = catalog->makeGlobal(TPoint{89 + 1, 2});
    EXPECT_NE(screen.text(applications.x, applications.y, 3), messageText(35));   // starts at 89
}

TEST_F(CatalogTest, EnterShowsThePlaceholderAndDoesNothingOnAButton) {
    catalogLists[1]->select();
    // Item 4 of panel two's collection "Hello, World, foo, bar, fuz, smell" is "fuz", which the
    // box shows.
    catalogLists[1]->focusItem(4);
    screen.key(kbEnter);
    EXPECT_EQ(answerBox(cmOK), "fuz");

    // The focus cycles forward until it lands on a button. Enter there must show no box and open
    // no window.
    while (!dynamic_cast<TButton*>(catalog->current))
        catalog->selectNext(False);
    const auto before = desktopWindows();
    screen.key(kbEnter);
    EXPECT_EQ(answerBox(cmOK), "");
    EXPECT_EQ(desktopWindows(), before);
}

TEST_F(CatalogTest, PlaceholderButtonsAnswerNotSupported) {
    // Each of the four panel buttons answers with the same message 24 box.
    for (ushort command : {cmPanel2New, cmPanel3New, cmPanel4New, cmPanel5New}) {
        screen.command(command);
        EXPECT_EQ(answerBox(cmOK), messageText(24)) << command;
    }
}

TEST_F(CatalogTest, HelpFollowsTheFocusedListAndTheLanguage) {
    struct Case {
        unsigned language, panel;
        unsigned short context;
    };
    // The cases fit panel + 78 for language 1 and panel + 90 for language 2. A language of 0 or 3,
    // or a panel outside 1 to 6, falls back to 14.
    const Case cases[] = {{1, 1, 79}, {1, 3, 81}, {1, 6, 84}, {2, 1, 91}, {2, 3, 93}, {2, 6, 96}, {0, 3, 14},
                          {3, 3, 14}, {1, 0, 14}, {1, 7, 14}};
    for (const Case& c : cases)
        EXPECT_EQ(catalogHelpContext(c.language, c.panel), c.context) << c.language << "/" << c.panel;

    // A focused button: no help.
    const auto before = desktopWindows();
    // The catalog opens with the focus on a button, so the help command must open nothing.
    screen.command(cmShowHelp);
    screen.pump();
    EXPECT_EQ(desktopWindows(), before);

    // With a list focused, help opens a help window in front of the desktop.
    catalogLists[2]->select();
    screen.command(cmShowHelp);
    screen.pump();
    EXPECT_NE(dynamic_cast<THelpWindow*>(TProgram::deskTop->current), nullptr);
    EXPECT_EQ(desktopWindows().size(), before.size() + 1);
}

TEST_F(CatalogTest, ConsumesDesktopCommandsUntilEscClosesIt) {
    // While the catalog is open, the new-project command is consumed and no dialog appears.
    screen.command(cmNewProject);
    screen.pump();
    EXPECT_EQ(desktopWindows(), std::vector<TView*>{catalog});

    screen.key(kbEsc);
    screen.pump();
    EXPECT_TRUE(desktopWindows().empty());
    // Closing the catalog clears the list pointers, so no view is left pointing at a destroyed
    // list.
    for (TListBox* list : catalogLists)
        EXPECT_EQ(list, nullptr);
    EXPECT_NE(catalogItems[0], nullptr);   // the collections stay for the application

    screen.command(cmNewProject);
    screen.pump();
    // With no catalog open, the same command now reaches the new-project dialog.
    EXPECT_NE(frontWindow<ConsoleApplication::TNewProjectDialog>(), nullptr);
}

TEST_F(CatalogTest, TheCloseCommandAndTheCloseBoxCloseItLikeEsc) {
    const std::vector<std::function<void(Catalog*)>> closers = {
        [this](Catalog*) { screen.command(cmClose); },
        [this](Catalog* c) {
            const TPoint box = c->makeGlobal(TPoint{3, 0});   // the frame's [\xFE]
            screen.click(box.x, box.y);
        },
    };
    for (size_t i = 0; i < closers.size(); ++i) {
        // The first closer uses the fixture's catalog. Once that one is closed, the second needs a
        // freshly opened catalog.
        Catalog* c = i == 0 ? catalog : openCatalog();
        closers[i](c);
        screen.pump();
        EXPECT_TRUE(desktopWindows().empty()) << "closer " << i;
        for (TListBox* list : catalogLists)
            EXPECT_EQ(list, nullptr) << "closer " << i;
    }
}

TEST_F(CatalogTest, TheNewestCatalogOwnsThePanelsAndClosingItLeavesNone) {
    Catalog* older = catalog;
    Catalog* newer = openCatalog();
    // Opening a second catalog repoints the shared lists at its own panels.
    EXPECT_EQ(catalogLists[0]->owner, newer);

    TObject::destroy(newer);
    // Destroying the newer catalog clears every shared pointer, even though the older catalog is
    // still open.
    for (TListBox* list : catalogLists)
        EXPECT_EQ(list, nullptr);

    // The older catalog's Enter and help find no focused list of catalogLists.
    older->select();
    TView* list = older->current;
    // Focus moves within the older catalog until one of its own lists has it. That list is not in
    // catalogLists, so Enter and help find nothing to act on.
    while (!dynamic_cast<TListBox*>(list)) {
        older->selectNext(False);
        list = older->current;
    }
    const auto before = desktopWindows();
    screen.key(kbEnter);
    screen.command(cmShowHelp);
    screen.pump();
    EXPECT_EQ(desktopWindows(), before);
}

TEST_F(CatalogTest, PanelOneButtonOpensANewTableStructureDialog) {
    // The schema globals are filled first to show that new mode ignores them.
    schemaFieldNames = {"OLD"};
    schemaFieldTypes = {"char"};
    schemaFieldLengths = {"5"};
    schemaFieldDecimals = {"0"};
    screen.command(cmNewTable);
    screen.pump();
    auto* dialog = frontWindow<ConsoleApplication::VN_dBaseNewFile>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mode, 1);
    EXPECT_TRUE(items(dialog->structureLists[0]).empty());   // new mode shows no fields
}

} // namespace
} // namespace vintor::test
