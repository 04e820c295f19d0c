#pragma once
// Input histories. The history lists keep, per history id, the texts entered
// in every input line with a THistory of that id, most recent first; all
// controls with the same id share one list. THistory is the drop-down icon
// next to an input line: a click on it, or Down in the line, opens the list
// in a THistoryWindow; Enter or a double click there takes the chosen text.
#include "tui/listviewer.h"
#include "tui/window.h"

class TInputLine;

// Adds a text to the list of id as its most recent entry (an equal older
// entry moves up). Empty texts are not kept. The lists together hold about
// historySize bytes; the oldest entries go first when they are full.
void historyAdd(uchar id, const char* str);
// Entry index of the list of id, 0 the most recent; 0 when there is none.
const char* historyStr(uchar id, int index);
ushort historyCount(uchar id);
// Empties every list.
void clearHistory();
void initHistory();
void doneHistory();
extern ushort historySize;

// Arrow, sides.
#define cpHistory "\x16\x17"
// Active, inactive, focused, selected, divider of the list.
#define cpHistoryViewer "\x06\x06\x07\x06\x06"
// Frame passive, frame active, icons, scroll bar page, scroll bar icons, text.
#define cpHistoryWindow "\x13\x13\x15\x18\x17\x13\x14"

class THistoryViewer : public TListViewer {
public:
    THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                   ushort aHistoryId);

    TPalette& getPalette() const override;
    void getText(char* dest, short item, short maxChars) override;
    // Enter or a double click ends the window with cmOK, Esc with cmCancel.
    void handleEvent(TEvent& event) override;
    int historyWidth();

    ushort historyId;
};

class THistoryWindow : public TWindow {
public:
    THistoryWindow(const TRect& bounds, ushort historyId);

    TPalette& getPalette() const override;
    // The focused entry, at most 255 characters.
    virtual void getSelection(char* dest);
    static TListViewer* initViewer(TRect r, TWindow* win, ushort historyId);

    TListViewer* viewer = nullptr;
};

class THistory : public TView {
public:
    THistory(const TRect& bounds, TInputLine* aLink, ushort aHistoryId);

    void draw() override;
    TPalette& getPalette() const override;
    // Opens the list on a click or on Down in the linked line; records the
    // line's text when the line loses the focus and on cmRecordHistory.
    void handleEvent(TEvent& event) override;
    virtual THistoryWindow* initHistoryWindow(const TRect& bounds);
    virtual void recordHistory(const char* s);
    void shutDown() override;

    const char* streamableName() const override { return name; }
    static const char* const name;

    TInputLine* link;
    ushort historyId;

    static const char* icon;
};
