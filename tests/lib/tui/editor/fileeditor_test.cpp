// The file editor: loading, saving with backups, line ends, closing.
#include <algorithm>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include "editor_fixture.h"

namespace vintor::test {
namespace {

using FileEditorTest = EditorTest;

int desktopViews() {
    int n = 0;
    if (TView* last = TProgram::deskTop->last) {
        TView* p = last;
        do {
            ++n;
            p = p->next;
        } while (p != last);
    }
    return n;
}

TEST_F(FileEditorTest, LoadEditSaveKeepsTheOldFileAsBackup) {
    const auto file = dir / "prog.prg";
    writeFile(file, "one\ntwo\n");
    ASSERT_NE(open(file), nullptr);
    EXPECT_STREQ(window->getTitle(0), file.c_str());
    EXPECT_TRUE(window->options & ofTileable);
    EXPECT_EQ(screen.text(1, 2, 3), "one");
    EXPECT_FALSE(ed()->modified);

    keys({'X', kbEnter});
    EXPECT_TRUE(ed()->modified);
    EXPECT_EQ(screen.text(1, 2, 2), "X ");
    EXPECT_EQ(screen.text(1, 3, 3), "one");

    EXPECT_TRUE(ed()->save());
    EXPECT_FALSE(ed()->modified);
    EXPECT_EQ(readFile(file), "X\none\ntwo\n");
    EXPECT_EQ(readFile(dir / "prog.bak"), "one\ntwo\n");

    // A second save replaces the backup with the file as it was just before.
    keys({'Y'});
    EXPECT_TRUE(ed()->save());
    EXPECT_EQ(readFile(dir / "prog.bak"), "X\none\ntwo\n");
    EXPECT_EQ(readFile(file), "X\nYone\ntwo\n");
}

TEST_F(FileEditorTest, CrLfFilesKeepTheirLineEnds) {
    const auto file = dir / "dos.txt";
    writeFile(file, "a\r\nb\r\n");
    ASSERT_NE(open(file), nullptr);
    keys({kbEnd, kbRight});   // the CR LF pair is one step
    EXPECT_EQ(ed()->curPtr, 3u);
    keys({kbLeft, kbEnter, 'c'});
    keys({kbDown, kbHome, kbBack});   // rubs out the whole pair before "b"
    EXPECT_TRUE(ed()->save());
    EXPECT_EQ(readFile(file), "a\r\ncb\r\n");
}

TEST_F(FileEditorTest, EveryByteAndLineEndSurvivesALoadAndASave) {
    // CR LF and LF lines, a lone CR, NULs, every byte value, a line over 64 KB.
    std::string content = "dos\r\nunix\nlone\rcr\n";
    for (int b = 0; b < 256; ++b) content += char(b);
    content += std::string(70000, 'L') + "\r\n" + std::string(3, '\0') + "end";
    const auto file = dir / "bytes.prg";
    writeFile(file, content);
    ASSERT_NE(open(file), nullptr);
    EXPECT_EQ(ed()->text(), content);
    EXPECT_EQ(ed()->limit.y, int(std::count(content.begin(), content.end(), '\n')) + 1);
    keys({'x', kbBack});   // modified, the text as it was
    EXPECT_TRUE(ed()->save());
    EXPECT_EQ(readFile(file), content);
    EXPECT_EQ(readFile(dir / "bytes.bak"), content);
}

// Source files in UTF-8: shown with their letters in the screen's code page
// (a stand-in where it has none), the cursor over whole characters, typed and
// pasted letters stored as UTF-8; files that are not UTF-8 keep every byte
// as before, typed letters going in as code page bytes.
TEST_F(FileEditorTest, Utf8FilesShowTheirLettersAndKeepTheirEncoding) {
    struct Case {
        const char* name;
        const char* content;   // null: no such file
        std::function<void()> act;
        bool utf8;
        std::string row;       // the first row as the screen shows it
        std::string saved;
    };
    const auto type = [this](std::vector<ushort> k) {
        return [this, k] {
            for (ushort key : k) screen.key(key);
            screen.pump();
        };
    };
    const Case cases[] = {
        {.name = "letters shown, a letter typed at the end",
         .content = "Gr\xC3\xB6\xC3\x9F" "e\n",
         .act = type({kbEnd, 0x81}),
         .utf8 = true,
         .row = "Gr\x94\xE1" "e\x81",
         .saved = "Gr\xC3\xB6\xC3\x9F" "e\xC3\xBC\n"},
        {.name = "a character the code page lacks keeps its bytes",
         .content = "\xE2\x82\xAC x\n",
         .act = type({kbRight, 'y'}),
         .utf8 = true,
         .row = "?y x",
         .saved = "\xE2\x82\xAC" "y x\n"},
        {.name = "backspace and delete take whole characters",
         .content = "a\xC3\xA9\xE2\x82\xAC" "b\n",
         .act = type({kbRight, kbDel, kbEnd, kbLeft, kbBack}),
         .utf8 = true,
         .row = "ab",
         .saved = "ab\n"},
        {.name = "a Latin-1 file keeps its bytes",
         .content = "Gr\xF6\xDF" "e\n",
         .act = type({kbEnd, 0x81}),
         .utf8 = false,
         .row = "Gr\xF6\xDF" "e\x81",
         .saved = "Gr\xF6\xDF" "e\x81\n"},
        {.name = "a paste into a UTF-8 file",
         .content = "ok\n",
         .act =
             [this] {
                 screen.paste("\x94!");
                 screen.pump();
             },
         .utf8 = true,
         .row = "\x94!ok",
         .saved = "\xC3\xB6!ok\n"},
        {.name = "a new file is written in UTF-8",
         .content = nullptr,
         .act = type({0x81}),
         .utf8 = true,
         .row = "\x81",
         .saved = "\xC3\xBC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / "text.prg";
        std::filesystem::remove(file);
        if (c.content) writeFile(file, c.content);
        ASSERT_NE(open(file), nullptr);
        EXPECT_EQ(bool(ed()->isUtf8), c.utf8);
        c.act();
        screen.pump();
        std::string row = c.row;
        row.resize(10, ' ');
        EXPECT_EQ(screen.text(1, 2, 10), row);
        EXPECT_TRUE(ed()->save());
        EXPECT_EQ(readFile(file), c.saved);
        ed()->modified = False;
        TObject::destroy(window);
        std::filesystem::remove(dir / "text.bak");
    }
}

TEST_F(FileEditorTest, AMissingFileOpensEmptyAndSavingCreatesItWithLfLines) {
    const auto file = dir / "new.prg";
    ASSERT_NE(open(file), nullptr);
    EXPECT_TRUE(ed()->valid(cmValid));
    EXPECT_EQ(ed()->bufLength(), 0u);
    keys({'a', kbEnter, 'b'});
    EXPECT_TRUE(ed()->save());
    EXPECT_EQ(readFile(file), "a\nb");
    EXPECT_FALSE(std::filesystem::exists(dir / "new.bak"));
    EXPECT_TRUE(Hook::asked.empty());
}

TEST_F(FileEditorTest, AFileThatCannotBeLoadedMakesTheWindowInvalid) {
    const auto sub = dir / "folder.prg";
    std::filesystem::create_directory(sub);
    const auto big = dir / "big.prg";
    writeFile(big, "");
    ASSERT_EQ(truncate(big.c_str(), off_t(TEditor::maxBufSize) + 1), 0);   // sparse: costs nothing
    const auto fifo = dir / "fifo.prg";   // no one writes it: opening it must not wait for a writer
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);

    const std::pair<std::filesystem::path, int> cases[] = {
        {sub, edReadError}, {big, edFileTooLarge}, {fifo, edReadError}, {"/dev/zero", edReadError}};
    for (const auto& [file, report] : cases) {
        SCOPED_TRACE(file);
        TEditor::editorDialog = defEditorDialog;
        EXPECT_EQ(open(file), nullptr);   // refused silently by default
        TEditor::editorDialog = Hook::dialog;
        Hook::asked.clear();
        EXPECT_EQ(open(file), nullptr);
        EXPECT_EQ(Hook::asked, std::vector<int>{report});
    }
}

TEST_F(FileEditorTest, ClosingAModifiedEditorAsks) {
    struct Case {
        ushort answer;
        bool valid;
        std::string onDisk;
    };
    const Case cases[] = {{.answer = cmYes, .valid = true, .onDisk = "xold"},
                          {.answer = cmNo, .valid = true, .onDisk = "old"},
                          {.answer = cmCancel, .valid = false, .onDisk = "old"}};
    TEditor::editorDialog = Hook::dialog;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const auto file = dir / "f.txt";
        writeFile(file, "old");
        ASSERT_NE(open(file), nullptr);
        EXPECT_TRUE(ed()->valid(cmClose));   // not modified: no question
        keys({'x'});
        Hook::asked.clear();
        Hook::answers = {c.answer};
        EXPECT_EQ(ed()->valid(cmClose), c.valid);
        EXPECT_EQ(Hook::asked, std::vector<int>{edSaveModify});
        EXPECT_EQ(readFile(file), c.onDisk);
        TObject::destroy(window);
    }
    // Without a name the question is edSaveUntitled; Yes then asks for a name.
    openText("");
    keys({'q'});
    Hook::asked.clear();
    Hook::answers = {cmYes, cmOK};
    Hook::saveAsName = (dir / "named.txt").string();
    EXPECT_TRUE(ed()->valid(cmClose));
    EXPECT_EQ(Hook::asked, (std::vector<int>{edSaveUntitled, edSaveAs}));
    EXPECT_EQ(readFile(dir / "named.txt"), "q");
    EXPECT_STREQ(window->getTitle(0), (dir / "named.txt").c_str());
}

TEST_F(FileEditorTest, TheDefaultDialogKeepsAModifiedWindowOpen) {
    const auto file = dir / "keep.txt";
    writeFile(file, "text");
    ASSERT_NE(open(file), nullptr);
    keys({'x'});
    const int views = desktopViews();
    screen.command(cmClose);
    screen.pump();
    EXPECT_EQ(desktopViews(), views);   // still there
    EXPECT_EQ(readFile(file), "text");

    ed()->save();
    screen.command(cmClose);
    screen.pump();
    EXPECT_EQ(desktopViews(), views - 1);
    EXPECT_EQ(readFile(file), "xtext");
}

TEST_F(FileEditorTest, SaveWithoutANameDoesNothingByDefault) {
    openText("");
    keys({'x'});
    EXPECT_FALSE(ed()->save());
    EXPECT_TRUE(ed()->modified);
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(FileEditorTest, AFailedWriteIsReportedAndLeavesTheSaveUndone) {
    TEditor::editorDialog = Hook::dialog;
    const auto file = dir / "gone" / "f.txt";   // its folder does not exist
    ASSERT_NE(open(file), nullptr);
    keys({'x'});
    EXPECT_FALSE(ed()->save());
    EXPECT_EQ(Hook::asked, std::vector<int>{edCreateError});
    EXPECT_TRUE(ed()->modified);
}

// The question about another program's change comes only for such a change:
// not for the editor's own saves, nor for a name just chosen in Save As.
TEST_F(FileEditorTest, OnlyAnotherProgramsChangeIsAskedAbout) {
    TEditor::editorDialog = Hook::dialog;
    const auto file = dir / "f.txt";
    writeFile(file, "old");
    ASSERT_NE(open(file), nullptr);
    for (int i = 0; i < 3; ++i) {
        keys({'x'});
        EXPECT_TRUE(ed()->save());
    }
    EXPECT_EQ(readFile(file), "xxxold");
    writeFile(dir / "other.txt", "theirs");
    Hook::saveAsName = (dir / "other.txt").string();
    Hook::answers = {cmOK};
    keys({'y'});
    EXPECT_TRUE(ed()->saveAs());
    EXPECT_EQ(readFile(dir / "other.txt"), "xxxyold");
    EXPECT_EQ(Hook::asked, std::vector<int>{edSaveAs});

    writeFile(dir / "other.txt", "theirs again");
    Hook::asked.clear();
    Hook::answers = {cmYes};
    keys({'z'});
    EXPECT_TRUE(ed()->save());
    EXPECT_EQ(Hook::asked, std::vector<int>{edFileChanged});
    Hook::asked.clear();
    keys({'z'});
    EXPECT_TRUE(ed()->save());   // the answer covered that change; this save is the editor's own
    EXPECT_TRUE(Hook::asked.empty());
    EXPECT_EQ(readFile(dir / "other.txt"), "xxxyzzold");
}

TEST_F(FileEditorTest, BackupNames) {
    struct Case {
        const char* file;
        const char* backup;   // null: no backup is made
    };
    const Case cases[] = {
        {"a.prg", "a.bak"},
        {"noext", "noext.bak"},
        {"two.dots.txt", "two.dots.bak"},
        {".hidden", ".hidden.bak"},
        {"d.x/plain", "d.x/plain.bak"},
        {"self.bak", nullptr},   // it would be its own backup: kept in place
    };
    std::filesystem::create_directory(dir / "d.x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeFile(dir / c.file, "before");
        ASSERT_NE(open(dir / c.file), nullptr);
        keys({'!'});
        EXPECT_TRUE(ed()->save());
        EXPECT_EQ(readFile(dir / c.file), "!before");
        if (c.backup) {
            EXPECT_EQ(readFile(dir / c.backup), "before");
            std::filesystem::remove(dir / c.backup);
        }
        TObject::destroy(window);
    }
    TEditor::editorFlags &= ~efBackupFiles;
    writeFile(dir / "nob.txt", "before");
    ASSERT_NE(open(dir / "nob.txt"), nullptr);
    keys({'!'});
    EXPECT_TRUE(ed()->save());
    EXPECT_FALSE(std::filesystem::exists(dir / "nob.bak"));
}

TEST_F(FileEditorTest, ANameInTheScreensCodePageOpensAndSavesItsUtf8File) {
    // ü is 0x81 on the screen and C3 BC on disk.
    writeFile(dir / "B\xC3\xBC" "cher.prg", "alt\n");
    ASSERT_NE(open(dir / "B\x81" "cher.prg"), nullptr);
    EXPECT_EQ(screen.text(1, 2, 3), "alt");
    EXPECT_STREQ(ed()->fileName, (dir / "B\xC3\xBC" "cher.prg").c_str());
    EXPECT_EQ(std::string(window->getTitle(0)), (dir / "B\x81" "cher.prg").string());
    keys({'X'});
    EXPECT_TRUE(ed()->save());
    EXPECT_EQ(readFile(dir / "B\xC3\xBC" "cher.prg"), "Xalt\n");
    EXPECT_EQ(readFile(dir / "B\xC3\xBC" "cher.bak"), "alt\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "B\x81" "cher.prg"));

    // A working directory the screen cannot show: the title has a stand-in,
    // the file goes where it belongs.
    const auto euro = dir / "\xE2\x82\xAC" "uro";
    std::filesystem::create_directory(euro);
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(euro);
    ASSERT_NE(open("neu.prg"), nullptr);
    std::filesystem::current_path(cwd);
    EXPECT_EQ(std::string(window->getTitle(0)), (dir / "?uro" / "neu.prg").string());
    keys({'n'});
    EXPECT_TRUE(ed()->save());
    EXPECT_EQ(readFile(euro / "neu.prg"), "n");
}

TEST_F(FileEditorTest, RelativeNamesBecomeFullPaths) {
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    ASSERT_NE(open("./sub/../rel.prg"), nullptr);
    std::filesystem::current_path(cwd);
    EXPECT_STREQ(ed()->fileName, (dir / "rel.prg").c_str());
    EXPECT_STREQ(TEditWindow::untitled, "Untitled");
}

}  // namespace
}  // namespace vintor::test
