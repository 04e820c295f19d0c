#pragma once
// The file dialog: a name input (preset with the wildcard) with its history,
// the list of the directory's matching files and its subdirectories (with
// ".." above the root of nothing), an information pane on the focused entry,
// and the buttons the options ask for. Run it with execView; it returns the
// command that ended it (cmFileOpen, cmFileReplace, cmFileClear, cmOK after a
// double click on a file, cmCancel). Paths use "/"; a directory ends in "/".
// Paths, the wildcard and the entries' names are kept as the file system
// spells them (UTF-8); the screen shows them in its code page, with a stand-in
// for characters it lacks (win32/file_names.h), and a typed name is converted
// back when it is used.
#include <climits>
#include <string>
#include "tui/collection.h"
#include "tui/dialog.h"
#include "tui/inputline.h"
#include "tui/listbox.h"

constexpr int MAXPATH = PATH_MAX;

// Options of TFileDialog.
constexpr ushort fdOKButton = 0x0001, fdOpenButton = 0x0002, fdReplaceButton = 0x0004,
                 fdClearButton = 0x0008, fdHelpButton = 0x0010, fdNoLoadDir = 0x0100;

// The attribute bit of a directory entry that is a directory.
constexpr uchar FA_DIREC = 0x10;

struct TSearchRec {
    uchar attr;
    long time;   // seconds since the epoch
    long size;
    char name[NAME_MAX + 1];   // as the file system spells it
};

// Directory entries in the list's order: files, then directories, ".." last;
// each group by name.
class TFileCollection : public TSortedCollection {
public:
    TFileCollection(ccIndex aLimit, ccIndex aDelta);

    TSearchRec* at(ccIndex index) { return static_cast<TSearchRec*>(TNSCollection::at(index)); }
    void freeItem(void* item) override;
    int compare(void* key1, void* key2) override;
    void* readItem(ipstream& is) override;
    void writeItem(void* item, opstream& os) override;

    const char* streamableName() const override { return name; }
    static const char* const name;
};

// The name input: when another control focuses a list entry it shows that
// entry (a directory as "name/" followed by the wildcard).
class TFileInputLine : public TInputLine {
public:
    TFileInputLine(const TRect& bounds, int limit);
    void handleEvent(TEvent& event) override;

    // Shows a name given as the file system spells it, and keeps it.
    void showName(const std::string& path);
    // The input as the file system spells it: the name showName kept while
    // the text still reads as it showed it (a name with characters the
    // screen lacks cannot be typed back), else the text converted.
    std::string fileSystemText() const;

    const char* streamableName() const override { return name; }
    static const char* const name;

private:
    std::string shownText, realName;
};

class TFileList : public TListBox {
public:
    TFileList(const TRect& bounds, TScrollBar* aScrollBar);
    // The list owns its entries: it destroys its collection.
    ~TFileList() override;

    // Broadcasts cmFileFocused (infoPtr = the entry) to the owner.
    void focusItem(short item) override;
    // Broadcasts cmFileDoubleClicked.
    void selectItem(short item) override;
    void getText(char* dest, short item, short maxChars) override;
    void newList(TCollection* aList) override;
    // The list takes no part in the dialog's data transfer.
    ushort dataSize() override { return 0; }
    void getData(void*) override {}
    void setData(void*) override {}
    // Reads the files of dir (ending in "/") matching wildCard, its
    // subdirectories and "..".
    void readDirectory(const char* dir, const char* wildCard);
    TFileCollection* list() { return static_cast<TFileCollection*>(items); }

    const char* streamableName() const override { return name; }
    static const char* const name;
};

// Directory and wildcard, then the focused entry's name, size and date.
#define cpInfoPane "\x1E"

class TFileInfoPane : public TView {
public:
    explicit TFileInfoPane(const TRect& bounds);

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;

    const char* streamableName() const override { return name; }
    static const char* const name;

    TSearchRec file_block;
};

class TFileDialog : public TDialog {
public:
    TFileDialog(const char* aWildCard, const char* aTitle, const char* inputName, ushort aOptions,
                uchar histId);
    ~TFileDialog() override;

    ushort dataSize() override;
    void getData(void* rec) override;   // the full file name, MAXPATH bytes
    void setData(void* rec) override;   // a file name as getData gives it
    // The input as a full path: relative names are taken in directory, a name
    // without extension gets the wildcard's.
    void getFileName(char* s);
    void handleEvent(TEvent& event) override;
    // A wildcard or a directory in the input re-reads the list and keeps the
    // dialog open; a bad directory is reported; a file name is valid.
    Boolean valid(ushort command) override;
    void shutDown() override;

    const char* streamableName() const override { return name; }
    static const char* const name;

    TFileInputLine* fileName = nullptr;
    TFileList* fileList = nullptr;
    char wildCard[MAXPATH];            // as the file system spells it
    const char* directory = nullptr;   // owned, ends in "/"; likewise

    static const char* filesText;
    static const char* openText;
    static const char* okText;
    static const char* replaceText;
    static const char* clearText;
    static const char* cancelText;
    static const char* helpText;
    static const char* invalidDriveText;
    static const char* invalidFileText;

private:
    void readDirectory();
    Boolean checkDirectory(const char* path);
};
