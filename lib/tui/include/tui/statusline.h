#pragma once
// The status line: key bindings and clickable entries on the bottom row,
// chosen by the help context of the top view.
#include "tui/view.h"

// Normal, disabled, shortcut, selected, selected disabled, selected shortcut.
#define cpStatusLine "\x02\x03\x04\x05\x06\x07"

class TStatusItem {
public:
    // A null text makes a key binding without a slot; "" an empty slot of two
    // blank columns. The text is copied.
    TStatusItem(const char* aText, ushort key, ushort cmd, TStatusItem* aNext = nullptr);
    ~TStatusItem();
    TStatusItem(const TStatusItem&) = delete;
    TStatusItem& operator=(const TStatusItem&) = delete;

    TStatusItem* next;
    char* text;
    ushort keyCode;
    ushort command;
};

// The items shown while the help context lies in min..max.
class TStatusDef {
public:
    TStatusDef(ushort aMin, ushort aMax, TStatusItem* someItems = nullptr, TStatusDef* aNext = nullptr)
        : next(aNext), min(aMin), max(aMax), items(someItems) {}

    TStatusDef* next;
    ushort min, max;
    TStatusItem* items;
};

// Appends s2 to the items of the last definition of the chain s1.
TStatusDef& operator+(TStatusDef& s1, TStatusItem& s2);
// Appends s2 to the chain s1.
TStatusDef& operator+(TStatusDef& s1, TStatusDef& s2);

class TStatusLine : public TView {
public:
    // Takes over the definitions (and their items).
    TStatusLine(const TRect& bounds, TStatusDef& aDefs);
    ~TStatusLine() override;

    void draw() override;
    TPalette& getPalette() const override;
    // A key turns, in place, into the command of the first item with that key
    // whose command is enabled; a click on an item puts its command.
    void handleEvent(TEvent& event) override;
    // The hint shown after the items for a help context ("" by default).
    virtual const char* hint(ushort aHelpCtx);
    // Picks the definition for the top view's help context.
    void update();

    static const char* const hintSeparator;   // "\xB3 "

protected:
    TStatusItem* items = nullptr;
    TStatusDef* defs = nullptr;

private:
    void drawSelect(TStatusItem* selected);
    void findItems();
    TStatusItem* itemMouseIsIn(TPoint mouse);
};
