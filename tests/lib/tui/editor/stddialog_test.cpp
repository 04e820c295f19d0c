// The standard editor dialogs: message boxes and the file dialog.
#include <cerrno>
#include <sys/stat.h>

#include <testsupport/screen_text.h>

#include "editor_fixture.h"

namespace vintor::test {
namespace {

using StdDialogsTest = EditorTest;

TEST_F(StdDialogsTest, QuestionsAndReportsAreMessageBoxes) {
    TEditor::editorDialog = stdEditorDialog;
    char name[TFileEditor::maxPath] = "/tmp/x.prg";
    struct Case {
        int code;
        const char* shown;
        ushort key;
        ushort answer;
    };
    const Case cases[] = {
        {edSaveModify, "/tmp/x.prg has been modified.", 'n', cmNo},
        {edSaveUntitled, "Save untitled file?", 'y', cmYes},
        {edReadError, "Error reading file /tmp/x.prg.", kbEnter, cmOK},
        {edCreateError, "Error creating file /tmp/x.prg.", kbEsc, cmCancel},
        {edWriteError, "Error writing file /tmp/x.prg.", kbEnter, cmOK},
        {edOutOfMemory, "Not enough memory", kbEnter, cmOK},
        {edSearchFailed, "Search string not found.", kbEnter, cmOK},
        {edNoBackup, "File /tmp/x.prg was saved, but no", kbEnter, cmOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        screen.then([&] {
            EXPECT_TRUE(onScreen(screen, c.shown));
            screen.key(c.key);
        });
        EXPECT_EQ(TEditor::editorDialog(c.code, name), c.answer);
    }
    // A file too large names its size.
    screen.then([&] {
        EXPECT_TRUE(onScreen(screen, "File /tmp/x.prg is too large to"));
        EXPECT_TRUE(onScreen(screen, "edit (1073741825 bytes)."));
        screen.key(kbEnter);
    });
    EXPECT_EQ(TEditor::editorDialog(edFileTooLarge, name, 1073741825ULL), cmOK);
    // A save that wrote nothing says why and that the file is as it was.
    screen.then([&] {
        EXPECT_TRUE(onScreen(screen, "File /tmp/x.prg was not saved (No"));
        EXPECT_TRUE(onScreen(screen, "space left on device). The file is"));
        screen.key(kbEnter);
    });
    EXPECT_EQ(TEditor::editorDialog(edNotSaved, name, ENOSPC), cmOK);
    // Another program's change: Yes, No or Cancel.
    screen.then([&] {
        EXPECT_TRUE(onScreen(screen, "/tmp/x.prg has been changed or"));
        EXPECT_TRUE(onScreen(screen, "Save anyway?"));
        screen.key('y');
    });
    EXPECT_EQ(TEditor::editorDialog(edFileChanged, name), cmYes);
    TFindDialogRec rec{};
    EXPECT_EQ(TEditor::editorDialog(edFind, &rec), cmCancel);   // no find dialog of its own
}

TEST_F(StdDialogsTest, SaveAsAsksForTheNameInTheFileDialog) {
    TEditor::editorDialog = stdEditorDialog;
    openText("text");
    const std::string target = (dir / "saved.prg").string();
    screen.then([&] {
        EXPECT_TRUE(onScreen(screen, "Save file as"));
        screen.type(target.c_str());
        screen.key(kbEnter);
    });
    EXPECT_TRUE(ed()->saveAs());
    EXPECT_STREQ(ed()->fileName, target.c_str());
    EXPECT_EQ(readFile(target), "text");

    // A FIFO chosen in the file dialog, which no one reads: the file cannot
    // be made, and nothing waits for a reader.
    const std::string fifo = (dir / "fifo.prg").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    screen.then([&] {
        screen.type(fifo.c_str());
        screen.key(kbEnter);
    });
    screen.then([&] {
        EXPECT_TRUE(onScreen(screen, "Error creating file"));
        screen.key(kbEnter);
    });
    EXPECT_FALSE(ed()->saveAs());
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// The editor keeps its file's real path; the boxes and the file dialog show
// it in the screen's code page, and a name typed there reaches the disk in UTF-8.
TEST_F(StdDialogsTest, FileNamesAreShownInTheScreensCodePageAndSavedInUtf8) {
    TEditor::editorDialog = stdEditorDialog;
    char utf8[TFileEditor::maxPath] = "/tmp/B\xC3\xBC" "cher.prg";
    screen.then([&] {
        EXPECT_TRUE(onScreen(screen, "Error reading file /tmp/B\x81" "cher.prg."));
        screen.key(kbEnter);
    });
    EXPECT_EQ(TEditor::editorDialog(edReadError, utf8), cmOK);

    openText("text");
    const std::string typed = (dir / "B\x81" "cher.prg").string();
    screen.then([&] {
        screen.type(typed.c_str());
        screen.key(kbEnter);
    });
    EXPECT_TRUE(ed()->saveAs());
    const std::string real = (dir / "B\xC3\xBC" "cher.prg").string();
    EXPECT_STREQ(ed()->fileName, real.c_str());
    EXPECT_EQ(readFile(real), "text");
    EXPECT_EQ(std::string(window->getTitle(0)), typed);

    // A name the screen cannot show is offered with a stand-in and kept.
    const std::string euro = (dir / "Preis\xE2\x82\xAC.prg").string();
    strnzcpy(ed()->fileName, euro.c_str(), sizeof ed()->fileName);
    screen.then([&] {
        EXPECT_TRUE(onScreen(screen, "/Preis?.prg "));   // the input shows the name's end
        screen.key(kbEnter);
    });
    EXPECT_TRUE(ed()->saveAs());
    EXPECT_STREQ(ed()->fileName, euro.c_str());
    EXPECT_EQ(readFile(euro), "text");
}

}  // namespace
}  // namespace vintor::test
