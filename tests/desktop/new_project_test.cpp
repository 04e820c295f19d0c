// The new-project dialog: its first state and focus, its record, Enter and
// Esc, its help contexts, opening and browsing.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/app_globals.h"
#include "desktop/commands.h"
#include "new_project_data.h"
#include "new_project_dialog.h"
#include "pe_exe_reader.h"
#include "fixture.h"
#include "workspace/catalog_dialog.h"

namespace vintor::test {
namespace {

using Dialog = ConsoleApplication::TNewProjectDialog;

// Each test starts with one new-project dialog opened by F3 and taken as the desktop's current
// view.
class NewProjectTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        screen.key(kbF3);
        screen.pump();
        dialog = dynamic_cast<Dialog*>(TProgram::deskTop->current);
        ASSERT_NE(dialog, nullptr);
    }

    NewProjectData shown() {
        NewProjectData record;
        // The record is filled with 0xEE first, so any byte getData does not write stays visibly
        // different when whole records are compared with memcmp.
        std::memset(&record, 0xEE, sizeof record);
        dialog->getData(&record);
        return record;
    }

    TButton* button(ushort command) {
        // Subviews form a ring starting at first(). The walk stops after one full turn and returns
        // null if no button has the command.
        TView* p = dialog->first();
        do {
            if (auto* b = dynamic_cast<TButton*>(p); b && b->command == command)
                return b;
            p = p->next;
        } while (p != dialog->first());
        return nullptr;
    }

    // Selects a language in the dialog as the user would see it.
    void selectLanguage(ushort language) {
        // The language is changed through a full read and write-back of the record, so the other
        // fields keep what the dialog shows.
        NewProjectData record = shown();
        record.language = language;
        dialog->setData(&record);
    }

    Dialog* dialog = nullptr;
};

TEST_F(NewProjectTest, OpensWithTheDefaultsAndTheCancelButtonFocused) {
    EXPECT_EQ(dialog->dataSize(), 134);
    const NewProjectData record = shown();
    EXPECT_STREQ(record.path, "C:\\");
    EXPECT_EQ(record.language, 2);
    EXPECT_EQ(record.target, 1);
    EXPECT_EQ(record.options, 1);
    // The shared newProjectData must match the shown record byte for byte, the unwritten padding
    // included.
    EXPECT_EQ(std::memcmp(newProjectData, &record, sizeof record), 0);

    TButton* cancel = button(cmCancel);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(dialog->current, cancel);
    EXPECT_TRUE(cancel->getState(sfFocused));

    const TRect b = dialog->getBounds();
    EXPECT_EQ(b.b.x - b.a.x, 55);
    EXPECT_EQ(b.b.y - b.a.y, 13);
    EXPECT_EQ(dialog->flags & (wfGrow | wfZoom), 0);
    EXPECT_STREQ(dialog->streamableName(), "TNewProjectDialog");
}

TEST_F(NewProjectTest, EnterPressesNothingAndEscClosesAtOnce) {
    screen.key(kbEnter);
    screen.pump();
    EXPECT_EQ(desktopWindows(), std::vector<TView*>{dialog});

    // Into the path input (Shift-Tab walks backwards towards it), then Esc.
    for (int i = 0; i < 10 && !dynamic_cast<TInputLine*>(dialog->current); ++i) {
        screen.key(kbShiftTab);
        screen.pump();
    }
    ASSERT_NE(dynamic_cast<TInputLine*>(dialog->current), nullptr);
    screen.key(kbEnter);
    screen.pump();
    EXPECT_EQ(desktopWindows().size(), 1u);
    screen.key(kbEsc);
    screen.pump();
    EXPECT_TRUE(desktopWindows().empty());
}

TEST_F(NewProjectTest, CancelButtonClosesTheDialog) {
    screen.key(' ');   // presses the focused cancel button
    screen.pump();
    EXPECT_TRUE(desktopWindows().empty());
}

TEST_F(NewProjectTest, HelpContextByHelpLanguageAndSelectedLanguage) {
    struct Case {
        unsigned helpLanguage, language;
        unsigned short context;
    };
    // The rows fit 2 + language for help language 1 (3 gives 5) and 8 + language for help language
    // 2 (3 gives 11). Language 6, and help languages 0, 3 and 255, all give 14.
    const Case table[] = {
        {1, 0, 2}, {1, 3, 5}, {1, 5, 7}, {1, 6, 14},
        {2, 0, 8}, {2, 3, 11}, {2, 5, 13}, {2, 6, 14},
        {0, 3, 14}, {3, 0, 14}, {255, 5, 14},
    };
    for (const Case& c : table)
        EXPECT_EQ(newProjectHelpContext(c.helpLanguage, c.language), c.context)
            << "help language " << c.helpLanguage << ", language " << c.language;
}

TEST_F(NewProjectTest, HelpButtonOpensTheTopicOfTheLanguageOnScreen) {
    struct Case {
        std::uint8_t helpLanguage;
        const char* firstLine;
    };
    const Case cases[] = {
        {1, "New project: Fortran"},          // context 5
        {2, "Neues Projekt: Fortran"},        // context 11
        {7, "New project / Neues Projekt"},   // context 14
    };
    for (const Case& c : cases) {
        helpLanguage = c.helpLanguage;
        selectLanguage(3);
        // The record says language 0 while the dialog shows 3, yet the topic follows the 3
        // (context 5 or 11).
        newProjectData->language = 0;   // the screen counts, not the record
        screen.command(cmShowHelp);     // the focused dialog answers it
        screen.pump();
        auto* window = dynamic_cast<THelpWindow*>(TProgram::deskTop->current);
        ASSERT_NE(window, nullptr) << int(c.helpLanguage);
        auto* viewer = findSubview<THelpViewer>(window);
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->topic->getLine(0), c.firstLine);
        // The help window is closed and the dialog selected again, so that the next cmShowHelp
        // reaches the dialog.
        TObject::destroy(window);
        dialog->select();
        screen.pump();
    }
}

TEST_F(NewProjectTest, OpenWithAnotherLanguageOpensWindowsPeExeAndStaysOpen) {
    // Language 0 opens the PE-Exe window, whose 80-byte name field starts empty. The record takes
    // the shown language.
    selectLanguage(0);
    screen.command(cmOpenProject);
    screen.pump();
    auto* pe = dynamic_cast<ConsoleApplication::peExeReader*>(TProgram::deskTop->current);
    ASSERT_NE(pe, nullptr);
    EXPECT_EQ(newProjectData->language, 0);
    char name[80];
    std::memset(name, 'x', sizeof name);
    ASSERT_EQ(pe->dataSize(), 80);
    pe->getData(name);
    EXPECT_STREQ(name, "");
    EXPECT_NE(screen.row(pe->origin.y + 1).find("Windows PE-Exe"), std::string::npos);
    EXPECT_EQ(desktopWindows().size(), 2u);

    // Modeless: Esc leaves it open; the new-project dialog can open another.
    screen.key(kbEsc);
    screen.pump();
    EXPECT_EQ(desktopWindows().size(), 2u);
    dialog->select();
    screen.command(cmOpenProject);
    screen.pump();
    EXPECT_EQ(desktopWindows().size(), 3u);
}

// A second F3 resets the shared record to the default language 2, while the first dialog still
// shows 4. Opening from the first dialog writes its 4 back.
TEST_F(NewProjectTest, ANewDialogResetsTheSharedRecordUntilTheFirstWritesBack) {
    selectLanguage(4);
    screen.key(kbF3);
    screen.pump();
    ASSERT_EQ(desktopWindows().size(), 2u);
    EXPECT_EQ(newProjectData->language, 2);
    EXPECT_EQ(shown().language, 4) << "the first dialog keeps what it shows";

    dialog->select();
    screen.command(cmOpenProject);
    screen.pump();
    EXPECT_EQ(newProjectData->language, 4);
    EXPECT_NE(dynamic_cast<ConsoleApplication::peExeReader*>(TProgram::deskTop->current), nullptr);
}

TEST_F(NewProjectTest, BrowseOffersTheLanguagesFilesAndShowsTestOnAChoice) {
    // demo.pro exists so that the file dialog has a matching file to list and choose.
    std::ofstream("demo.pro") << "x";
    selectLanguage(4);
    std::string mask;
    bool testBox = false;

    // Cancelled: no box.
    screen.command(cmBrowseSource);
    screen.then([&] {
        auto* files = dynamic_cast<TFileDialog*>(TProgram::deskTop->current);
        ASSERT_NE(files, nullptr);
        mask = files->wildCard;
        screen.key(kbEsc);
    });
    screen.then([&] { testBox = rowWith(screen, "Information") != -1; });
    screen.pump();
    // Language 4 offers the mask "*.pro", and cancelling must show no Information box.
    EXPECT_EQ(mask, "*.pro");
    EXPECT_FALSE(testBox);

    // A file chosen: the "test" box, and nothing in the dialog changes.
    const NewProjectData before = shown();
    bool boxShown = false;
    screen.command(cmBrowseSource);
    screen.then([&] {
        auto* files = dynamic_cast<TFileDialog*>(TProgram::deskTop->current);
        ASSERT_NE(files, nullptr);
        char name[MAXPATH] = "demo.pro";
        // The file name is put into the file dialog's input directly, and Enter accepts it.
        files->fileName->setData(name);
        screen.key(kbEnter);
    });
    screen.then([&] {
        const int title = rowWith(screen, "Information");
        boxShown = title != -1 && screen.row(title + 2).find("test") != std::string::npos;
        screen.key(kbEnter);
    });
    screen.pump();
    EXPECT_TRUE(boxShown);
    const NewProjectData after = shown();
    // A chosen file only shows the box; the dialog's record is unchanged byte for byte, and no
    // other window stays open.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    EXPECT_EQ(desktopWindows(), std::vector<TView*>{dialog});
}

TEST_F(NewProjectTest, OpenWithDBaseOpensTheCatalogOnThePathAsTyped) {
    for (int i = 0; i < 10 && !dynamic_cast<TInputLine*>(dialog->current); ++i) {
        screen.key(kbShiftTab);
        screen.pump();
    }
    // Typing replaces the selected default path, and the catalog window receives the path exactly
    // as typed.
    screen.type("D:\\proj");   // replaces the selected "C:\"
    screen.command(cmOpenProject);
    screen.pump();
    auto* catalog = dynamic_cast<ConsoleApplication::VN_dBaseCatalog*>(TProgram::deskTop->current);
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(catalog->projectPath, "D:\\proj");
    EXPECT_EQ(desktopWindows().size(), 2u);
    // The catalog is destroyed here, so only the dialog is left for TearDown.
    TObject::destroy(catalog);
}

} // namespace
} // namespace vintor::test
