#pragma once
// TStaticText: a text in a dialog. '\n' starts a new line, a line that
// starts with 0x03 is centred, words wrap at the view's width.
#include "tui/view.h"

#define cpStaticText "\x06"

class TStaticText : public TView {
public:
    TStaticText(const TRect& bounds, const char* aText);
    ~TStaticText() override;

    void draw() override;
    TPalette& getPalette() const override;

    const char* text;   // owned (newStr); may be 0
};
