// The standard editor dialogs: message boxes and the file dialog.
#include "editor_fixture.h"

namespace edtest {
namespace {

using StdDialogs = EditorTest;

bool onScreen(const THeadless& s, const std::string& text) {
    for (int y = 0; y < s.height(); ++y)
        if (s.row(y).find(text) != std::string::npos) return true;
    return false;
}

TEST_F(StdDialogs, QuestionsAndReportsAreMessageBoxes) {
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
    TFindDialogRec rec{};
    EXPECT_EQ(TEditor::editorDialog(edFind, &rec), cmCancel);   // no find dialog of its own
}

TEST_F(StdDialogs, SaveAsAsksForTheNameInTheFileDialog) {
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
}

}  // namespace
}  // namespace edtest
