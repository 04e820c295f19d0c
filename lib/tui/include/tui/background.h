/*
 * A view that holds one pattern character, with a single-entry palette, and can be written to and
 * read back from object streams under its static name.
 */
#pragma once
// TBackground: the desktop's pattern.
#include "tui/view.h"

#define cpBackground "\x01"

class TBackground : public TView {
public:
    TBackground(const TRect& bounds, char aPattern);

    void draw() override;
    TPalette& getPalette() const override;

    const char* streamableName() const override { return name; }
    void* read(ipstream& is) override;
    void write(opstream& os) override;
    static const char* const name;

    char pattern;
};
