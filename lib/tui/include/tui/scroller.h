#pragma once
// TScroller: a view onto a larger area, moved by its scroll bars. delta is
// the area's point shown at the view's top left corner; limit the area's size.
#include "tui/view.h"

class TScrollBar;

// Normal text, selected text.
#define cpScroller "\x06\x07"

class TScroller : public TView {
public:
    TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

    void changeBounds(const TRect& bounds) override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    // Takes delta from the bars and redraws when it changed.
    virtual void scrollDraw();
    void scrollTo(int x, int y);
    void setLimit(int x, int y);
    // The bars show while the scroller is active and selected.
    void setState(ushort aState, Boolean enable) override;
    // Draws if a draw was held back while the scroller was locked.
    void checkDraw();
    void shutDown() override;

    const char* streamableName() const override { return name; }
    static const char* const name;

    TPoint delta;
    TPoint limit;
    TScrollBar* hScrollBar;
    TScrollBar* vScrollBar;

protected:
    uchar drawLock = 0;
    Boolean drawFlag = False;

private:
    void showSBar(TScrollBar* sBar);
};
