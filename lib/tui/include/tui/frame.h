#pragma once
// TFrame: the border of a window, with its title, number and icons.
#include "tui/view.h"

// Passive frame, passive title, active frame, active title, icons.
#define cpFrame "\x01\x01\x02\x02\x03"

class TFrame : public TView {
public:
    explicit TFrame(const TRect& bounds);

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, Boolean enable) override;

    const char* streamableName() const override { return name; }
    static const char* const name;

    static const char initFrame[19];
    static const char frameChars[34];
    static const char* closeIcon;
    static const char* zoomIcon;
    static const char* unZoomIcon;
    static const char* dragIcon;

private:
    // Row y of the frame, n cells wide, from the frame characters in colour,
    // joined with the lines of the owner's ofFramed subviews.
    void frameLine(TDrawBuffer& frameBuf, int y, int n, TColorAttr color);
    void dragWindow(TEvent& event, uchar mode);
};
