// The file dialog in a temporary directory: the sorted list with its
// directories and "..", navigation by keys, typing and the mouse, the
// information pane, and the commands that end it.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <testsupport/scratch_directory.h>
#include <testsupport/screen_text.h>

#include <testsupport/controls_fixture.h>

namespace fs = std::filesystem;

namespace vintor::test {
namespace {

class FileDialogTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        for (const char* f : {"a.prg", "B.PRG", "notes.txt", ".hidden.prg"})
            std::ofstream(root + "/" + f) << "12345";
        fs::create_directory(root + "/sub");
        std::ofstream(root + "/sub/inner.prg") << "x";
        fs::create_directory(root + "/zdir");
        dlg = new TFileDialog((root + "/*.prg").c_str(), "Open a file", "~N~ame", fdOpenButton, 100);
    }
    void TearDown() override {
        if (dlg != nullptr)
            TObject::destroy(dlg);
        ControlsTest::TearDown();
    }

    std::vector<std::string> shown() {
        std::vector<std::string> out;
        char buf[256];
        for (short i = 0; i < dlg->fileList->range; ++i) {
            dlg->fileList->getText(buf, i, 255);
            out.push_back(buf);
        }
        return out;
    }
    std::string input() { return dlg->fileName->data; }
    // Screen position of list entry i (all entries fit the first column here).
    TPoint entry(short i) { return dlg->fileList->makeGlobal(TPoint{2, i - dlg->fileList->topItem}); }
    ushort run() { return TProgram::deskTop->execView(dlg); }

    ScratchDirectory scratch{"vintor-fd"};
    const std::string root = scratch.path().string();
    TFileDialog* dlg = nullptr;
};

TEST_F(FileDialogTest, ListsMatchingFilesThenDirectoriesThenParent) {
    EXPECT_EQ(shown(), (std::vector<std::string>{"B.PRG", "a.prg", "sub/", "zdir/", "../"}));
    EXPECT_EQ(std::string(dlg->directory), root + "/");
    EXPECT_STREQ(dlg->wildCard, "*.prg");
    EXPECT_EQ(input(), root + "/*.prg");   // preset with the mask as given
    screen.then([&] {
        EXPECT_TRUE(dlg->fileName->state & sfFocused);
        // The pane: the directory with the mask, then the focused entry.
        TPoint pane = dlg->makeGlobal(TPoint{1, 16});
        EXPECT_EQ(screen.text(pane.x + 1, pane.y, int(root.size()) + 6), root + "/*.prg");
        EXPECT_EQ(screen.text(pane.x + 1, pane.y + 1, 5), "B.PRG");
        EXPECT_EQ(screen.text(pane.x + 14, pane.y + 1, 1), "5");   // its size
        screen.key(kbEsc);
    });
    EXPECT_EQ(run(), cmCancel);
}

TEST_F(FileDialogTest, EnterOnDirectoriesAndParentNavigates) {
    screen.then([&] {
        screen.key(kbTab);   // to the list
        screen.key(kbDown);
        screen.key(kbDown);   // "sub/": the input follows the focused entry
    });
    screen.then([&] {
        EXPECT_EQ(input(), "sub/*.prg");
        screen.key(kbEnter);   // the default Open button: a wildcard re-reads
    });
    screen.then([&] {
        EXPECT_EQ(std::string(dlg->directory), root + "/sub/");
        EXPECT_EQ(shown(), (std::vector<std::string>{"inner.prg", "../"}));
        EXPECT_TRUE(dlg->fileList->state & sfFocused);
        screen.key(kbDown);
        screen.key(kbEnter);   // ".."
    });
    screen.then([&] {
        EXPECT_EQ(std::string(dlg->directory), root + "/");
        EXPECT_EQ(shown().size(), 5u);
        // Typed: a directory without mask, then a new mask.
        dlg->fileName->select();
        screen.type("zdir");
        screen.key(kbEnter);
    });
    screen.then([&] {
        EXPECT_EQ(std::string(dlg->directory), root + "/zdir/");
        EXPECT_EQ(shown(), std::vector<std::string>{"../"});
        dlg->fileName->select();
        screen.type("../*.TXT");
        screen.key(kbEnter);
    });
    screen.then([&] {
        EXPECT_EQ(std::string(dlg->directory), root + "/");
        EXPECT_EQ(shown(), (std::vector<std::string>{"notes.txt", "sub/", "zdir/", "../"}));
        dlg->fileName->select();
        screen.type("fresh");   // a new name gets the mask's extension
        screen.key(kbEnter);
    });
    EXPECT_EQ(run(), cmFileOpen);
    char name[MAXPATH];
    dlg->getData(name);
    EXPECT_EQ(std::string(name), root + "/fresh.TXT");
    EXPECT_EQ(std::string(historyStr(100, 0)), "fresh");   // the Open press recorded the input
}

TEST_F(FileDialogTest, DoubleClicksOpenDirectoriesAndChooseFiles) {
    screen.then([&] {
        TPoint p = entry(3);   // "zdir/"
        screen.doubleClick(p.x, p.y);
    });
    screen.then([&] {
        EXPECT_EQ(std::string(dlg->directory), root + "/zdir/");
        screen.advance(2000);
        TPoint p = entry(0);   // "../"
        screen.doubleClick(p.x, p.y);
    });
    screen.then([&] {
        EXPECT_EQ(std::string(dlg->directory), root + "/");
        screen.advance(2000);
        TPoint p = entry(1);   // "a.prg"
        screen.doubleClick(p.x, p.y);
    });
    EXPECT_EQ(run(), cmOK);
    char name[MAXPATH];
    dlg->getData(name);
    EXPECT_EQ(std::string(name), root + "/a.prg");
}

TEST_F(FileDialogTest, ABadDirectoryIsReportedAndTheDialogStays) {
    screen.then([&] {
        screen.type("nosuch/*.prg");
        screen.key(kbEnter);
    });
    screen.then([&] {
        // The error box is open over the dialog.
        EXPECT_TRUE(onScreen(screen, "Invalid drive or directory"));
        screen.key(kbEnter);
    });
    screen.then([&] {
        EXPECT_EQ(std::string(dlg->directory), root + "/");
        EXPECT_EQ(shown().size(), 5u);
        screen.key(kbEsc);
    });
    EXPECT_EQ(run(), cmCancel);
}

// Names on disk are UTF-8; the dialog shows them in the screen's code page,
// with a stand-in for what it lacks, and opens them under their real names.
TEST_F(FileDialogTest, NamesShowInTheScreensCodePageAndOpenUnderTheirRealNames) {
    const std::string names = root + "/namen";
    const std::string euro = "\xE2\x82\xAC";
    fs::create_directory(names);
    // The last one is not UTF-8: the code page byte of ß, as an earlier build wrote it.
    for (const std::string& f :
         {std::string("B\xC3\xBC" "cher.prg"), "Preis" + euro + ".prg", std::string("Stra\xE1" "e.prg")})
        std::ofstream(names + "/" + f) << "x";
    fs::create_directory(names + "/" + euro + "uro");
    TObject::destroy(dlg);
    dlg = new TFileDialog((names + "/*.prg").c_str(), "Open a file", "~N~ame", fdOpenButton, 100);
    EXPECT_EQ(shown(), (std::vector<std::string>{"B\x81" "cher.prg", "Preis?.prg", "Stra?e.prg", "?uro/", "../"}));

    // The information pane, once the dialog is on the desktop.
    const auto pane = [&] { return dlg->makeGlobal(TPoint{1, 16}); };
    screen.then([&] {
        screen.key(kbTab);
        for (int i = 0; i < 3; ++i)
            screen.key(kbDown);   // "?uro/"
    });
    screen.then([&] {
        EXPECT_EQ(input(), "?uro/*.prg");
        EXPECT_EQ(screen.text(pane().x + 1, pane().y + 1, 5), "?uro ");
        screen.key(kbEnter);
    });
    screen.then([&] {
        // Into the real directory; the pane shows it as the screen can.
        EXPECT_EQ(std::string(dlg->directory), names + "/" + euro + "uro/");
        EXPECT_EQ(shown(), std::vector<std::string>{"../"});
        EXPECT_EQ(screen.text(pane().x + 1, pane().y, int(names.size()) + 11), names + "/?uro/*.prg");
        screen.key(kbEnter);   // ".."
    });
    screen.then([&] {
        EXPECT_EQ(std::string(dlg->directory), names + "/");
        screen.key(kbDown);   // "Preis?.prg"
    });
    screen.then([&] {
        EXPECT_EQ(input(), "Preis?.prg");
        screen.key(kbEnter);
    });
    EXPECT_EQ(run(), cmFileOpen);
    char name[MAXPATH];
    dlg->getData(name);
    EXPECT_EQ(std::string(name), names + "/Preis" + euro + ".prg");

    // A typed name goes to the file system in UTF-8, the mask's extension added.
    strnzcpy(dlg->fileName->data, "B\x81" "cher", size_t(dlg->fileName->maxLen) + 1);
    dlg->getFileName(name);
    EXPECT_EQ(std::string(name), names + "/B\xC3\xBC" "cher.prg");
}

} // namespace
} // namespace vintor::test
