#pragma once
// TLabel: the text in front of a control. A click on it, Alt with its '~'
// letter, or the plain letter in the post-process phase focuses the linked
// control; it is drawn light while that control has the focus.
#include "tui/view.h"

// Normal text, light text, normal shortcut, light shortcut.
#define cpLabel "\x07\x08\x09\x09"

class TLabel : public TView {
public:
    TLabel(const TRect& bounds, const char* aText, TView* aLink);
    ~TLabel() override;

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void shutDown() override;

    const char* streamableName() const override { return name; }
    static const char* const name;

    const char* text;   // owned (newStr)
    TView* link;
    Boolean light = False;

private:
    void focusLink(TEvent& event);
};
