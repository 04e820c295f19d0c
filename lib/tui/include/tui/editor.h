#pragma once
// The text editor: TEditor (a view over a gap buffer), TFileEditor (the same
// on a file), TEditWindow (a window with one), TIndicator (line:column).
#include <cstdarg>
#include <string>
#include <vector>
#include "tui/columnindex.h"
#include "tui/editbuffer.h"
#include "tui/lineindex.h"
#include "tui/view.h"
#include "tui/window.h"

class TScrollBar;
class TIndicator;

// The editor's own commands. Keys become these inside TEditor and are
// handled there at once; the numbers lie above every command of programs
// and of the rest of the framework.
constexpr ushort cmCharLeft = 1100, cmCharRight = 1101, cmWordLeft = 1102, cmWordRight = 1103,
                 cmLineStart = 1104, cmLineEnd = 1105, cmLineUp = 1106, cmLineDown = 1107,
                 cmPageUp = 1108, cmPageDown = 1109, cmTextStart = 1110, cmTextEnd = 1111,
                 cmNewLine = 1112, cmBackSpace = 1113, cmDelChar = 1114, cmDelWord = 1115,
                 cmDelStart = 1116, cmDelEnd = 1117, cmDelLine = 1118, cmInsMode = 1119;
// Broadcast by a file editor to its owner when its file name changed.
constexpr ushort cmUpdateTitle = 1123;

// What the editor asks or reports through TEditor::editorDialog.
constexpr int edOutOfMemory = 0, edReadError = 1, edWriteError = 2, edCreateError = 3,
              edSaveModify = 4, edSaveUntitled = 5, edSaveAs = 6, edFind = 7,
              edSearchFailed = 8, edReplace = 9, edReplacePrompt = 10, edFileTooLarge = 11,
              edNoBackup = 12, edNotSaved = 13, edFileChanged = 14;

// TEditor::editorFlags.
constexpr ushort efCaseSensitive = 0x0001, efWholeWordsOnly = 0x0002, efPromptOnReplace = 0x0004,
                 efReplaceAll = 0x0008, efDoReplace = 0x0010, efBackupFiles = 0x0100;

// Selection modes of TEditor::setCurPtr.
constexpr uchar smExtend = 0x01, smDouble = 0x02;

constexpr int maxFindStrLen = 80, maxReplaceStrLen = 80;

// The data of the edFind and edReplace questions.
struct TFindDialogRec {
    char find[maxFindStrLen];
    ushort options;
};
struct TReplaceDialogRec {
    char find[maxFindStrLen];
    char replace[maxReplaceStrLen];
    ushort options;
};

// Asks or reports one of the ed* cases and returns the answer (cmYes, cmNo,
// cmCancel, cmOK). The argument after the code: the file name (a char
// buffer of TFileEditor::maxPath bytes, which edSaveAs fills in) for the file
// cases; TFindDialogRec* / TReplaceDialogRec* for edFind / edReplace; a
// TPoint* (the cursor on the screen) for edReplacePrompt. edFileTooLarge
// (a file the editor cannot hold) has the file name and then its size in
// bytes as an unsigned long long; edNoBackup (a save that kept no backup of
// the old contents) has the file name. edNotSaved (a save that wrote nothing,
// the file being as it was) has the file name and then the reason as an int
// errno. edFileChanged (the file was changed or removed by another program
// since it was read; cmYes saves even so) has the file name.
typedef ushort (*TEditorDialog)(int, ...);
// Answers every case with cmCancel and shows nothing.
ushort defEditorDialog(int dialog, ...);
// The framework's standard dialogs: message boxes for the questions and
// reports, the file dialog for edSaveAs. edFind and edReplace have no dialog
// here and are answered with cmCancel. Install with
//   TEditor::editorDialog = stdEditorDialog;
ushort stdEditorDialog(int dialog, ...);
// The same with the arguments after the code in a va_list, for a program's
// own dialog function that shows some cases itself and hands on the rest.
ushort vstdEditorDialog(int dialog, va_list args);

class TEditor : public TView {
public:
    // The most text an editor holds (less when memory runs short).
    static constexpr uint maxBufSize = 1u << 30;

    TEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
            TIndicator* aIndicator, uint aBufSize);
    ~TEditor() override;
    void shutDown() override;

    void changeBounds(const TRect& bounds) override;
    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, Boolean enable) override;
    Boolean valid(ushort command) override;
    // Enables the commands the editor can carry out now (when it is active).
    virtual void updateCommands();

    // Text operations; positions are byte offsets into the text.
    uint bufLength() const { return buffer.length(); }
    std::string text() const { return buffer.text(); }
    char bufChar(uint p) const { return buffer.at(p); }
    // Replaces the selection with the text (a paste, a typed character);
    // with selectText the inserted text becomes the selection.
    Boolean insertText(const char* text, uint length, Boolean selectText);
    void deleteSelect();
    void setSelect(uint newStart, uint newEnd, Boolean curStart);
    void setCurPtr(uint p, uchar selectMode);
    Boolean hasSelection() const { return selStart != selEnd; }
    void newLine();
    void undo();
    Boolean clipCopy();
    void clipCut();
    void clipPaste();
    // Inserts a text pasted from outside (cmPasteText) as one change; its
    // '\n' line ends become the editor's own.
    void pasteText(const char* text, size_t length);
    Boolean search(const char* findStr, ushort opts);
    void find();
    void replace();
    void doSearchReplace();
    void scrollTo(int x, int y);
    void trackCursor(Boolean center);
    void toggleInsMode();
    // Replaces the whole text (no undo); the line ends of the text become the
    // editor's own for new lines (CR LF when its first line end is one, else LF).
    void setText(const std::string& text);
    const std::string& lineEnding() const { return eol; }

    // Line and character steps (a CR LF pair counts as one line end).
    uint lineStart(uint p) const;
    uint lineEnd(uint p) const;
    uint nextLine(uint p) const;
    uint prevLine(uint p) const;
    uint nextChar(uint p) const;
    uint prevChar(uint p) const;
    uint nextWord(uint p) const;
    uint prevWord(uint p) const;
    uint lineMove(uint p, int count) const;
    // The screen column of p in its line (tabs every 8 columns), and back.
    int charPos(uint lineStartPtr, uint p) const;
    uint charPtr(uint lineStartPtr, int column) const;

    static TEditorDialog editorDialog;
    static ushort editorFlags;
    static char findStr[maxFindStrLen];
    static char replaceStr[maxReplaceStrLen];

    TScrollBar* hScrollBar;
    TScrollBar* vScrollBar;
    TIndicator* indicator;
    TEditBuffer buffer;
    uint curPtr = 0;
    uint selStart = 0;
    uint selEnd = 0;
    TPoint curPos;      // column and line of the cursor
    TPoint delta;       // the column and line shown at the top left
    TPoint limit;       // columns and lines that can be scrolled to
    // The text is UTF-8 (it was valid UTF-8 when loaded or set): each
    // sequence is one character on the screen (its code page 437 glyph, or a
    // stand-in) and for the cursor, and typed and pasted letters go in as
    // UTF-8. Otherwise every byte is a code page 437 character.
    Boolean isUtf8 = False;
    Boolean isValid = True;
    Boolean modified = False;
    Boolean overwrite = False;
    Boolean selecting = False;

protected:
    // Holds drawing back until the matching unlock.
    void lock() { ++lockCount; }
    void unlock();
    // Marks what must be brought up to date at the next unlock.
    void update(uchar flags);
    void doUpdate();
    // Command-state helper: enabled only while the editor is active.
    void setCmdState(ushort command, Boolean enable);
    // The position under a mouse point given in screen coordinates.
    uint getMousePtr(TPoint m);
    Boolean cursorVisible() const;
    void deleteRange(uint startPtr, uint endPtr, Boolean delSelect);
    // Replaces [from, to) with text, recording it for undo; false when the
    // result would exceed maxBufSize or memory is short (reported as
    // edOutOfMemory).
    Boolean replaceRange(uint from, uint to, const char* text, uint length);
    // Tells the editor that the whole text was replaced (loaded): the line
    // ends it uses, the line count, the cursor at the start.
    void textReset();

    static constexpr uchar ufUpdate = 0x01, ufLine = 0x02, ufView = 0x04;

private:
    // lock() for a scope: unlocks however the scope is left.
    class Lock;
    struct UndoStep {
        uint pos = 0;
        std::string removed;   // the text that was there
        uint inserted = 0;     // the length of the text put in its place
        uint oldCur = 0;
    };
    void convertKey(TEvent& event);
    // The buffer change under replaceRange and undo, with the bookkeeping of
    // lines: the line count, the cursor (put at from) and the top line move
    // by what the change removed and inserted, not by a count from the start.
    Boolean changeText(uint from, uint to, const char* text, uint length);
    // Puts the cursor at p; its line is counted from the nearest known place.
    void placeCursor(uint p);
    // The line of p and the start of a line, from the nearest known place:
    // the start, the end, the cursor or the top line.
    int lineOf(uint p) const;
    uint lineToPtr(int line) const;
    // The start of the line shown at the top (delta.y), remembered.
    uint topPtr();

    uchar lockCount = 0;
    uchar updateFlags = 0;
    uchar keyState = 0;
    mutable TColumnIndex columns;   // the columns of the long lines last asked about
    mutable TLineIndex lineIndex;   // a line start every few thousand lines
    uint drawPtr = 0;    // the start of line drawLine, a known place;
    int drawLine = 0;    // -1 when a change before it made it unknown
    std::string eol = "\n";
    UndoStep undoStep;
    Boolean canUndo = False;
    Boolean undoMerge = False;   // the next typed character extends undoStep
};

class TFileEditor : public TEditor {
public:
    static constexpr int maxPath = 4096;
    static const char* const backupExt;   // ".bak"

    // aFileName as the screen holds it (code page 437); fileName becomes its
    // absolute path in the file system's spelling.
    TFileEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                TIndicator* aIndicator, const char* aFileName);

    void handleEvent(TEvent& event) override;
    void updateCommands() override;
    // cmValid: the file loaded; any other command: a modified editor asks
    // edSaveModify (edSaveUntitled without a name): Yes saves, No gives up
    // the changes, Cancel refuses.
    Boolean valid(ushort command) override;
    // A missing file gives an empty editor; one that cannot be read, is not
    // a regular file (a FIFO or device), or is larger than maxBufSize or the
    // memory there is, makes the editor invalid (after edReadError or
    // edFileTooLarge). The file is read straight into the editor's buffer.
    Boolean loadFile();
    // saveFile(), or saveAs() when the editor has no file name.
    Boolean save();
    // Asks edSaveAs for a name, then saves under it. The dialog writes the new
    // path into fileName in the file system's spelling, as the file dialog's
    // getData gives it.
    Boolean saveAs();
    // Writes the text without putting the file at risk: to a new file beside
    // it (beside a link's target), which then replaces it with the file's
    // mode and owner; a file with hard links, or whose owner or group the
    // user cannot give, is written in place after a copy of its old contents
    // and room for the new text are made. With efBackupFiles the old
    // contents are kept as the backup (the name with ".bak" in place of its
    // extension). A file changed or removed since it was read or last saved
    // (its stamp differs) is saved only when edFileChanged says cmYes. A
    // failure is reported (edCreateError, edNotSaved when nothing was
    // written, edWriteError) and leaves the text and the modified mark as
    // they were; a save that could keep no backup says so (edNoBackup).
    Boolean saveFile();

    // The file's path as the file system spells it (UTF-8); what is shown of
    // it goes through win32::screenName.
    char fileName[maxPath];

    // The file as it was when read or last saved.
    struct FileStamp {
        bool exists = false;
        long long size = 0;
        long long modifiedSeconds = 0;
        long modifiedNanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };
    FileStamp stamp;
};

// The cursor's line and column and the modified mark, on the edit window's
// bottom frame line.
#define cpIndicator "\x02\x03"

class TIndicator : public TView {
public:
    explicit TIndicator(const TRect& bounds);

    void draw() override;
    TPalette& getPalette() const override;
    void setState(ushort aState, Boolean enable) override;
    void setValue(const TPoint& aLocation, Boolean aModified);

    static constexpr char dragFrame = '\xCD';
    static constexpr char normalFrame = '\xC4';

    TPoint location;
    Boolean modified = False;
};

class TEditWindow : public TWindow {
public:
    // A tileable blue window with scroll bars, an indicator and a file editor
    // on fileName (0 or "" for an untitled one).
    TEditWindow(const TRect& bounds, const char* fileName, int aNumber);

    const char* getTitle(short maxSize) override;
    void handleEvent(TEvent& event) override;
    void sizeLimits(TPoint& min, TPoint& max) override;

    TFileEditor* editor = nullptr;

    static const char* const untitled;   // "Untitled"

private:
    std::string shownTitle;   // the editor's path as the screen shows it
};
