#pragma once
// TCluster: a group of items (radio buttons, check boxes) in columns of
// size.y rows. Its data is its value as 2 bytes (ushort).
#include "tui/view.h"

class TStringCollection;

// A list of item texts. The cluster built from it takes the texts and
// deletes the items, so the list is made with new.
class TSItem {
public:
    TSItem(const char* aValue, TSItem* aNext);
    ~TSItem();
    TSItem(const TSItem&) = delete;
    TSItem& operator=(const TSItem&) = delete;

    const char* value;   // owned (newStr)
    TSItem* next;
};

// Normal text, selected text, normal shortcut, selected shortcut, disabled.
#define cpCluster "\x10\x11\x12\x12\x1F"

class TCluster : public TView {
public:
    TCluster(const TRect& bounds, TSItem* aStrings);
    ~TCluster() override;

    ushort dataSize() override;
    void getData(void* rec) override;
    void setData(void* rec) override;
    // Each item as icon with marker in its third cell when mark(item), then the text.
    void drawBox(const char* icon, char marker);
    ushort getHelpCtx() override;
    TPalette& getPalette() const override;
    // Arrows move the selection, Space presses it, Alt with an item's '~'
    // letter (or the plain letter in post-process) presses that item, a click
    // presses the item under the mouse.
    void handleEvent(TEvent& event) override;
    virtual Boolean mark(int item);
    virtual void press(int item);
    virtual void movedTo(int item);
    void setState(ushort aState, Boolean enable) override;

    const char* streamableName() const override { return name; }
    static const char* const name;

    ushort value = 0;
    int sel = 0;
    TStringCollection* strings;

protected:
    int column(int item);
    int row(int item);

private:
    int findSel(TPoint p);
    int itemCount();
    const char* itemText(int item);
    // The parts of handleEvent(), one kind of event each.
    void handleMouse(TEvent& event);
    void handleKey(TEvent& event);
    // An arrow key moves the selection, across columns for Left and Right.
    void moveSel(ushort key);
    // An item's letter presses it; Space presses the selected one.
    void pressByKey(TEvent& event, bool focused);
};
