// The source editor window opened from the catalog's sixth panel: the
// current editor and the question before a modified editor closes.
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include <tui/tv.h>

#include "desktop/my_memo_editor.h"
#include "workspace/catalog_dialog.h"
#include "fixture.h"
#include "shared/globals.h"
#include "shared/messages.h"
#include "source_file.h"
#include "workspace/workspace_globals.h"

namespace vintor::test {
namespace {

using Editor = ConsoleApplication::MyMemoEditor;

class MemoEditorTest : public WorkspaceTest {
protected:
    Editor* open(const std::string& name) {
        currentSourceFile = name;
        openCurrentSourceFile();
        screen.pump();
        return frontWindow<Editor>();
    }
};

TEST_F(MemoEditorTest, EnterOnPanelSixOpensTheNewestEditorInFrontOfTheCatalog) {
    auto* catalog = openCatalog();
    catalogLists[5]->select();
    catalogLists[5]->focusItem(1);
    screen.key(kbEnter);
    screen.pump();
    auto* first = frontWindow<Editor>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(currentSourceFile, "program.prg");
    EXPECT_EQ(currentEditor, first);
    EXPECT_EQ(first->getBounds(), TRect(23, 1, 72, 21));
    EXPECT_EQ(first->editor->bufLength(), 0u);   // no such file: an empty editor
    EXPECT_EQ(first->number, 0);

    catalog->select();
    screen.key(kbEnter);
    screen.pump();
    auto* second = frontWindow<Editor>();
    EXPECT_NE(second, first);
    EXPECT_EQ(currentEditor, second);

    // Closing the older one leaves the newer current; closing that leaves none.
    TObject::destroy(first);
    EXPECT_EQ(currentEditor, second);
    second->select();
    screen.key(kbEsc);
    screen.pump();
    EXPECT_EQ(currentEditor, nullptr);
    EXPECT_EQ(desktopWindows(), std::vector<TView*>{catalog});
}

TEST_F(MemoEditorTest, EscOnAModifiedEditorAsksWhetherToSave) {
    {
        std::ofstream("source.prg") << "old\n";
    }
    struct Case {
        ushort answer;
        bool open;
        const char* onDisk;
    };
    const Case cases[] = {{cmCancel, true, "old\n"}, {cmNo, false, "old\n"}, {cmYes, false, "new old\n"}};
    for (const Case& c : cases) {
        Editor* e = open("source.prg");
        ASSERT_NE(e, nullptr);
        screen.type("new ");
        screen.key(kbEsc);
        std::string question = answerBox(c.answer);
        EXPECT_NE(question.find("modified"), std::string::npos) << question;
        EXPECT_EQ(frontWindow<Editor>() == e, c.open) << c.answer;
        EXPECT_EQ(readFile(path("source.prg")), c.onDisk) << c.answer;
        if (c.open)
            TObject::destroy(e);
    }
    EXPECT_TRUE(std::filesystem::exists(path("source.bak")));   // the save kept a backup

    // Unmodified: Esc closes at once, with no question.
    Editor* e = open("source.prg");
    ASSERT_NE(e, nullptr);
    screen.key(kbEsc);
    EXPECT_EQ(answerBox(cmOK), "");
    EXPECT_EQ(frontWindow<Editor>(), nullptr);
}

TEST_F(MemoEditorTest, TheCloseCommandAsksTooAndAnUnreadableFileOpensNoWindow) {
    Editor* e = open("close.prg");
    screen.type("text");
    screen.command(cmClose);
    EXPECT_NE(answerBox(cmNo).find("modified"), std::string::npos);
    EXPECT_EQ(frontWindow<Editor>(), nullptr);
    (void)e;

    // A directory cannot be read as a file, nor can a FIFO that no one
    // writes (and the desktop does not wait for a writer): a read-error box,
    // no window.
    std::filesystem::create_directory(path("folder.prg"));
    ASSERT_EQ(::mkfifo(path("fifo.prg").c_str(), 0666), 0);
    const auto before = desktopWindows();
    for (const char* name : {"folder.prg", "fifo.prg"}) {
        currentSourceFile = name;
        std::string box;
        screen.then([&] {
            box = boxText();
            screen.command(cmOK);
        });
        openCurrentSourceFile();
        screen.pump();
        EXPECT_NE(box.find("Error reading file"), std::string::npos) << box;
        EXPECT_EQ(desktopWindows(), before);
        EXPECT_EQ(currentEditor, nullptr);
    }
}

// A file another program changed since the editor read it: the save asks
// first, in the catalog's language, and No leaves the other program's text.
TEST_F(MemoEditorTest, SavingOverAnotherProgramsChangeAsksInTheCatalogsLanguage) {
    {
        std::ofstream("source.prg") << "old\n";
    }
    for (const std::uint8_t language : {std::uint8_t{1}, std::uint8_t{2}}) {
        uiLanguage = language;
        Editor* e = open("source.prg");
        ASSERT_NE(e, nullptr);
        screen.type("new ");
        {
            std::ofstream("source.prg") << "theirs\n";
        }
        screen.command(cmSave);
        std::string question = answerBox(cmNo);   // the name, then the catalog's text
        std::erase(question, ' ');                 // the box wraps the long name anywhere
        EXPECT_EQ(question, path("source.prg") + (language == 2 ? "D" : "E") + std::to_string(msgFileChanged));
        EXPECT_EQ(readFile(path("source.prg")), "theirs\n");
        EXPECT_TRUE(e->editor->modified);
        TObject::destroy(e);
    }
}

} // namespace
} // namespace vintor::test
