#pragma once
// TListBox: a list viewer over a collection of strings. It never disposes of
// the collection it shows when it is destroyed; newList disposes of the one
// shown before.
#include "tui/listviewer.h"

class TCollection;

struct TListBoxRec {
    TCollection* items;
    ushort selection;
};

class TListBox : public TListViewer {
public:
    TListBox(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar);

    ushort dataSize() override;
    void getData(void* rec) override;   // a TListBoxRec
    void setData(void* rec) override;
    // strncpy of the item, then dest[maxChars] = 0; "" without a collection
    // or for a null item. An item outside a collection is the collection error.
    void getText(char* dest, short item, short maxChars) override;
    // Destroys the collection shown before, shows aList and focuses its first item.
    virtual void newList(TCollection* aList);
    TCollection* list() { return items; }

    const char* streamableName() const override { return name; }
    static const char* const name;

    TCollection* items = nullptr;
};
