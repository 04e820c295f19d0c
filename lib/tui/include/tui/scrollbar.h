#pragma once
// TScrollBar: a bar with two arrows, two page areas and a draggable indicator.
// Vertical when it is one column wide. Each change of its value is broadcast
// to its owner as cmScrollBarChanged, each mouse press as cmScrollBarClicked
// (infoPtr = the bar).
#include "tui/view.h"

// Parts of a bar (scrollStep, the mouse).
constexpr int sbLeftArrow = 0, sbRightArrow = 1, sbPageLeft = 2, sbPageRight = 3, sbUpArrow = 4,
              sbDownArrow = 5, sbPageUp = 6, sbPageDown = 7, sbIndicator = 8;
// Options of TWindow::standardScrollBar.
constexpr ushort sbHorizontal = 0x0000, sbVertical = 0x0001, sbHandleKeyboard = 0x0002;

// Page areas, arrows and indicator.
#define cpScrollBar "\x04\x05\x05"

// Up or left arrow, down or right arrow, page area, indicator, empty bar.
typedef char TScrollChars[5];

class TScrollBar : public TView {
public:
    explicit TScrollBar(const TRect& bounds);

    void draw() override;
    TPalette& getPalette() const override;
    // The mouse on the arrows, page areas and the indicator (dragging); with
    // ofPostProcess also the arrow and page keys.
    void handleEvent(TEvent& event) override;
    // Broadcasts cmScrollBarChanged to the owner.
    virtual void scrollDraw();
    // The change of value a click on part makes (arrow or page step, signed).
    virtual int scrollStep(int part);
    // Sets everything at once; a new value is broadcast (scrollDraw).
    void setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
    void setRange(int aMin, int aMax);
    void setStep(int aPgStep, int aArStep);
    void setValue(int aValue);

    // Draws the bar with the indicator at pos (1 .. getSize() - 2).
    void drawPos(int pos);
    // The indicator's cell for the current value.
    int getPos();
    // The bar's length in cells (at least 3).
    int getSize();

    const char* streamableName() const override { return name; }
    static const char* const name;

    int value = 0;
    TScrollChars chars;
    int minVal = 0;
    int maxVal = 0;
    int pgStep = 1;
    int arStep = 1;

    static TScrollChars vChars;
    static TScrollChars hChars;

private:
    // The part under the local point mouse, or -1 (extent is the bar grown by one cell).
    int getPartCode(TPoint mouse, const TRect& extent, int pos, int end);
    // The parts of handleEvent(), one kind of event each.
    void handleMouse(TEvent& event);
    void handleKey(TEvent& event);
    // A press on an arrow or page area steps while held over it.
    void repeatPart(TEvent& event, const TRect& extent, int clickPart);
    // A press on the indicator drags it; the value follows on release.
    void dragIndicator(TEvent& event, const TRect& extent);
};
