#pragma once
// TProgram: the application's group and its event loop.
#include "tui/group.h"

class TStatusLine;
class TMenuBar;
class TDeskTop;

// The application's palette: BIOS attributes of all the framework's colours
// (1-7 desktop, menus and status line; 8-15 blue, 16-23 cyan, 24-31 gray
// windows; 32-63 gray, 64-95 blue, 96-127 cyan dialogs; 128-135 help).
#define cpAppColor \
    "\x71\x70\x78\x74\x20\x28\x24\x17\x1F\x1A\x31\x31\x1E\x71\x1F" \
    "\x37\x3F\x3A\x13\x13\x3E\x21\x3F\x70\x7F\x7A\x13\x13\x70\x7F\x7E" \
    "\x70\x7F\x7A\x13\x13\x70\x70\x7F\x7E\x20\x2B\x2F\x78\x2E\x70\x30" \
    "\x3F\x3E\x1F\x2F\x1A\x20\x72\x31\x31\x30\x2F\x3E\x31\x13\x38\x00" \
    "\x17\x1F\x1A\x71\x71\x1E\x17\x1F\x1E\x20\x2B\x2F\x78\x2E\x10\x30" \
    "\x3F\x3E\x70\x2F\x7A\x20\x12\x31\x31\x30\x2F\x3E\x31\x13\x38\x00" \
    "\x37\x3F\x3A\x13\x13\x3E\x30\x3F\x3E\x20\x2B\x2F\x78\x2E\x30\x70" \
    "\x7F\x7E\x1F\x2F\x1A\x20\x32\x31\x71\x70\x2F\x7E\x71\x13\x78\x00" \
    "\x37\x3F\x3A\x13\x13\x30\x3E\x1E"
constexpr int apColor = 0, apBlackWhite = 1, apMonochrome = 2;

// Supplies the factories of the application's three parts. A virtual base of
// TProgram: the most derived class chooses them. A null factory makes no part.
class TProgInit {
public:
    TProgInit(TStatusLine* (*cStatusLine)(TRect), TMenuBar* (*cMenuBar)(TRect),
              TDeskTop* (*cDeskTop)(TRect));
    virtual ~TProgInit() = default;

protected:
    TStatusLine* (*createStatusLine)(TRect);
    TMenuBar* (*createMenuBar)(TRect);
    TDeskTop* (*createDeskTop)(TRect);
};

class TProgram : public TGroup, public virtual TProgInit {
public:
    TProgram();
    // Leaves the subviews alone (shutDown() disposes of them).
    ~TProgram() override;
    void shutDown() override;

    virtual Boolean canMoveFocus();
    // The single pending event (putEvent), else input, mouse before keyboard;
    // with none waiting, idle() and a wait of at most 100 ms. Keys and clicks
    // on the status line go to the status line first.
    void getEvent(TEvent& event) override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    // Status-line update and the broadcast of a changed command set.
    virtual void idle();
    virtual void initScreen();
    virtual void outOfMemory();
    // Stores one event for the next getEvent; a second call replaces it.
    void putEvent(TEvent& event) override;
    // The application's modal loop. May be entered again after an exception left it.
    virtual void run();
    // Re-bounds the application to the screen's current size and redraws it.
    virtual void setScreenMode(ushort mode);
    // 0 for 0; a view that is not valid(cmValid) is disposed of and 0 returned.
    TView* validView(TView* p);
    void eventError(TEvent& event) override;

    static TStatusLine* initStatusLine(TRect r);
    static TMenuBar* initMenuBar(TRect r);
    static TDeskTop* initDeskTop(TRect r);

    static TProgram* application;
    static TStatusLine* statusLine;
    static TMenuBar* menuBar;
    static TDeskTop* deskTop;
    static int appPalette;

protected:
    static TEvent pending;
};
