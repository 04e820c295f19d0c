#pragma once
// TListViewer: a list of range items in numCols columns, with a focused item,
// linked to its scroll bars. Subclasses give the texts (getText).
#include "tui/view.h"

class TScrollBar;

// Active, inactive, focused, selected, divider.
#define cpListViewer "\x1A\x1A\x1B\x1C\x1D"

class TListViewer : public TView {
public:
    TListViewer(const TRect& bounds, ushort aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

    void changeBounds(const TRect& bounds) override;
    void draw() override;
    // Focuses the item (no range check) and scrolls it into view.
    virtual void focusItem(short item);
    // Focuses the item after bringing it into the range.
    virtual void focusItemNum(short item);
    TPalette& getPalette() const override;
    // The item's text into dest (maxChars characters and a terminating zero).
    virtual void getText(char* dest, short item, short maxChars);
    virtual Boolean isSelected(short item);
    // Up, Down, PgUp, PgDn, Home, End, Ctrl-PgUp, Ctrl-PgDn move the focus,
    // Space selects; the mouse focuses, a double click selects; a broadcast of
    // its own scroll bars moves the focus or selects the list.
    void handleEvent(TEvent& event) override;
    // Broadcasts cmListItemSelected (infoPtr = this list) to the owner.
    virtual void selectItem(short item);
    void setRange(short aRange);
    void setState(ushort aState, Boolean enable) override;
    void shutDown() override;

    const char* streamableName() const override { return name; }
    static const char* const name;

    TScrollBar* hScrollBar;
    TScrollBar* vScrollBar;
    short numCols;
    short topItem = 0;
    short focused = 0;
    short range = 0;

    static const char* emptyText;
private:
    // The parts of handleEvent(), one kind of event each.
    void handleMouse(TEvent& event);
    void handleKey(TEvent& event);
    void handleBroadcast(TEvent& event);
    // The item under a point inside the view.
    short itemAt(TPoint mouse);
    // The item a press held outside the view moves to from item.
    short itemBeyond(TPoint mouse, short item);
    // The item a movement key goes to; False for other keys.
    bool keyTarget(ushort key, short& item);
};
