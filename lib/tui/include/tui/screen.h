#pragma once
// The screen: a cell buffer (code page 437 byte and BIOS attribute per cell)
// that the views draw into, handed whole to the display driver, which shows
// only what changed.
#include "tui/driver.h"
#include "tui/types.h"

class TScreen {
public:
    static ushort screenWidth;
    static ushort screenHeight;
    static TScreenCell* screenBuffer;   // screenWidth * screenHeight cells, row by row

    // Installs the driver the next application uses (a test's headless
    // driver, or a program's own). The caller keeps ownership; 0 uninstalls.
    static void setDriver(TDisplayDriver* d);
    // The driver installed with setDriver, or 0.
    static TDisplayDriver* installedDriver();
    // The driver in use: the installed one, or else the terminal driver once
    // an application took the terminal over; 0 before that.
    static TDisplayDriver* driver();

    // Takes the screen over (the application's constructor calls it): uses
    // the installed driver or creates the terminal driver, and sizes the buffer.
    static void init();
    // Hands the screen back (the application's destructor calls it).
    static void done();
    static void suspend();
    static void resume();
    // Takes the driver's current size and resizes the buffer (cleared).
    static void resize();

    // Hands the frame to the driver if anything changed since the last flush.
    static void flush();
    // Marks the cells as changed (the views' writes call it).
    static void markDirty() { dirty = true; }

    // The hardware cursor, in screen cells; applied at the next flush.
    static void setCursor(int x, int y, bool visible, bool block);

    static TScreenCell& cell(int x, int y) { return screenBuffer[y * screenWidth + x]; }

private:
    static bool dirty;
};
