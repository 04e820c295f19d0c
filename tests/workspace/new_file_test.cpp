// The new-file dialog and the demonstration data file.
#include <filesystem>
#include <fstream>

#include <tui/tv.h>

#include "desktop/commands.h"
#include "fixture.h"
#include "lb_collection.h"
#include "new_file_dialog.h"
#include "workspace/workspace_globals.h"

namespace vintor::test {
namespace {

using NewFile = ConsoleApplication::VN_NewFileInputDialog;

// Each entry is a two-byte length, that many characters and a NUL: 6 + 7 + 10 = 23 bytes. The
// length is passed explicitly because the bytes hold NULs.
const std::string demonstrationBytes("\x03\x00" "abc" "\x00"
                                     "\x04\x00" "1236" "\x00"
                                     "\x07\x00" "testung" "\x00",
                                     23);

class NewFileTest : public WorkspaceTest {
protected:
    NewFile* openNewFile() {
        // The command goes to the catalog that owns panel six, so that catalog is selected first.
        catalogLists[5]->owner->select();
        screen.command(cmNewApplication);
        screen.pump();
        return frontWindow<NewFile>();
    }
};

TEST_F(NewFileTest, EnterAcceptsThePresetNameIntoPanelSixAndWritesTheDataFile) {
    openCatalog();
    {
        // An older, longer file is written first, so the comparison later proves the data file is
        // replaced whole.
        std::ofstream old("vintor64.data");
        old << "an older and longer file";
    }
    NewFile* d = openNewFile();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->options, ofSelectable | ofCentered);
    EXPECT_EQ(d->eventMask, evMouseDown | evKeyDown | evCommand | evBroadcast);
    ASSERT_NE(newFileNameInput, nullptr);
    EXPECT_EQ(d->current, newFileNameInput);
    // The preset name is selected from 0 to its 11 characters, so typing replaces it and Backspace
    // deletes it.
    EXPECT_STREQ(newFileNameInput->data, "program.prg");
    EXPECT_EQ(newFileNameInput->selStart, 0);
    EXPECT_EQ(newFileNameInput->selEnd, 11);

    screen.key(kbEnter);
    screen.pump();
    EXPECT_EQ(frontWindow<NewFile>(), nullptr);
    EXPECT_EQ(newFileNameInput, nullptr);
    EXPECT_EQ(items(catalogLists[5]), std::vector<std::string>{"program.prg"});
    EXPECT_EQ(catalogLists[5]->list(), catalogItems[5]);
    // Accepting writes only the data file. The listed source file itself is not created.
    EXPECT_EQ(readFile(path("vintor64.data")), demonstrationBytes);
    EXPECT_FALSE(std::filesystem::exists(path("program.prg")));
}

TEST_F(NewFileTest, TypedNamesReplaceThePresetAndAnEmptyNameIsListedToo) {
    openCatalog();
    const std::pair<std::string, std::string> cases[] = {
        {"demo.prg", "demo.prg"}, {"", ""}, {std::string(70, 'n'), std::string(63, 'n')}};
    for (const auto& [typed, listed] : cases) {
        openNewFile();
        if (typed.empty())
            screen.key(kbBack);   // deletes the selected preset
        else
            screen.type(typed.c_str());
        screen.key(kbEnter);
        screen.pump();
        EXPECT_EQ(items(catalogLists[5]), std::vector<std::string>{listed});
        // Each accept updates the default name, so the next dialog starts from it.
        EXPECT_EQ(defaultNewFileName, listed);
    }
}

TEST_F(NewFileTest, CancelHelpAndEscChangeNothing) {
    openCatalog();
    NewFile* d = openNewFile();
    screen.command(cmShowHelp);
    // Help shows its own box and leaves the dialog open.
    EXPECT_EQ(answerBox(cmOK), "helper help");
    screen.key(kbEsc);
    screen.pump();
    EXPECT_EQ(frontWindow<NewFile>(), d);   // Esc does not close it

    screen.type("other.prg");
    screen.command(cmCancelFileName);
    screen.pump();
    EXPECT_EQ(frontWindow<NewFile>(), nullptr);
    // Cancel keeps the typed text out of the list, the default name and the disk.
    EXPECT_EQ(items(catalogLists[5]), (std::vector<std::string>{"system.prg", "program.prg"}));
    EXPECT_EQ(defaultNewFileName, "program.prg");
    EXPECT_FALSE(std::filesystem::exists(path("vintor64.data")));
}

TEST_F(NewFileTest, WithoutACatalogTheNameIsKeptAndNoPanelChanges) {
    // The dialog is opened straight onto the desktop with no catalog. Accepting keeps the name and
    // writes the data file, but leaves panel six's collection as it was.
    auto* d = static_cast<NewFile*>(TProgram::application->validView(new NewFile));
    TProgram::deskTop->insert(d);
    screen.type("solo.prg");
    LB_Collection* before = catalogItems[5];
    screen.command(cmAcceptFileName);
    screen.pump();
    EXPECT_EQ(defaultNewFileName, "solo.prg");
    EXPECT_EQ(catalogItems[5], before);
    EXPECT_EQ(readFile(path("vintor64.data")), demonstrationBytes);
}

TEST_F(NewFileTest, AnOlderDialogReadsTheNewestInputAndItsOwnOnceThatIsGone) {
    openCatalog();
    NewFile* older = openNewFile();
    // newFileNameInput points at the input of the newest dialog. Opening another dialog repoints
    // it.
    TInputLine* olderInput = newFileNameInput;
    NewFile* newer = openNewFile();
    ASSERT_NE(newFileNameInput, olderInput);
    screen.type("newer.prg");
    screen.pump();   // into the newer one, before the focus moves
    older->select();
    screen.type("older.prg");
    // The older dialog accepts, but it reads the newest input through the shared pointer, so the
    // newer dialog's text wins.
    screen.command(cmAcceptFileName);
    screen.pump();
    EXPECT_EQ(defaultNewFileName, "newer.prg");

    newer->select();
    screen.command(cmCancelFileName);
    screen.pump();
    // Cancelling the newest dialog clears the shared pointer.
    EXPECT_EQ(newFileNameInput, nullptr);
    // The older dialog went with its accept; a fresh pair shows the own-input rule.
    NewFile* first = openNewFile();
    openNewFile();
    // The second dialog is cancelled, so the shared pointer is null. The first dialog then falls
    // back to its own input and lists "mine.prg".
    screen.command(cmCancelFileName);
    screen.pump();
    first->select();
    screen.type("mine.prg");
    screen.command(cmAcceptFileName);
    screen.pump();
    EXPECT_EQ(items(catalogLists[5]), std::vector<std::string>{"mine.prg"});
}

} // namespace
} // namespace vintor::test
