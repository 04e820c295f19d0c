/*
 * Shows a TCollection of C strings as a list and exchanges the collection pointer and focused
 * index through TListBoxRec.
 */
#include "tui/listbox.h"

#include <cstring>
#include "tui/collection.h"

const char* const TListBox::name = "TListBox";

TListBox::TListBox(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar)
    : TListViewer(bounds, aNumCols, nullptr, aScrollBar) {
    setRange(0);
}

ushort TListBox::dataSize() {
    return sizeof(TListBoxRec);
}

void TListBox::getData(void* rec) {
    TListBoxRec r;
    // The record receives the collection pointer itself, not a copy of the items.
    r.items = items;
    r.selection = ushort(focused);
    std::memcpy(rec, &r, sizeof(r));
}

void TListBox::setData(void* rec) {
    TListBoxRec r;
    std::memcpy(&r, rec, sizeof(r));
    // The record's collection becomes owned here, and the previous one is destroyed.
    newList(r.items);
    focusItem(short(r.selection));
    drawView();
}

void TListBox::getText(char* dest, short item, short maxChars) {
    if (maxChars < 0)
        maxChars = 0;
    const char* text = items != nullptr ? static_cast<const char*>(items->at(item)) : nullptr;
    if (text == nullptr) {
        *dest = '\0';
        return;
    }
    // dest must hold maxChars + 1 bytes, since the terminator goes at dest[maxChars].
    std::strncpy(dest, text, size_t(maxChars));
    dest[maxChars] = '\0';
}

void TListBox::newList(TCollection* aList) {
    // The collection shown before goes through the full shut-down: its items
    // are freed with it.
    destroy(items);
    items = aList;
    setRange(aList != nullptr ? short(aList->getCount()) : short(0));
    // Focus is placed only when the new list has items.
    if (range > 0)
        focusItem(0);
    drawView();
}
