#pragma once
// TWindow: a movable group with a frame.
#include "tui/group.h"

class TFrame;
class TScrollBar;

// Window flags.
constexpr uchar wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08;
// Window palettes.
constexpr short wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2;
constexpr short wnNoNumber = 0;
// The smallest size a window can be dragged or tiled to.
inline TPoint minWinSize = {16, 6};

#define cpBlueWindow "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F"
#define cpCyanWindow "\x10\x11\x12\x13\x14\x15\x16\x17"
#define cpGrayWindow "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F"

class TWindow : public TGroup {
public:
    TWindow(const TRect& bounds, const char* aTitle, short aNumber);
    ~TWindow() override;
    void shutDown() override;

    // Disposes of the window if it is valid(cmClose).
    virtual void close();
    TPalette& getPalette() const override;
    virtual const char* getTitle(short maxSize);
    void handleEvent(TEvent& event) override;
    static TFrame* initFrame(TRect r);
    void setState(ushort aState, Boolean enable) override;
    void sizeLimits(TPoint& min, TPoint& max) override;
    // A scroll bar along the right (sbVertical) or bottom edge, inserted into
    // the window (provided with the scroll bar, see tui/scrollbar.h).
    TScrollBar* standardScrollBar(ushort aOptions);
    virtual void zoom();

    const char* streamableName() const override { return name; }
    void* read(ipstream& is) override;
    void write(opstream& os) override;
    static const char* const name;

    uchar flags = wfMove | wfGrow | wfClose | wfZoom;
    TRect zoomRect;
    short number;
    short palette = wpBlueWindow;
    TFrame* frame = nullptr;
    const char* title;   // owned (newStr)
};
