#pragma once
// Framework internals shared between the core's source files.
#include <exception>
#include "tui/commandset.h"
#include "tui/group.h"

class TView;

// The command set an application starts with: all framework commands but
// cmZoom, cmClose, cmResize, cmNext and cmPrev.
TCommandSet initialCommands();

// True when the cell (x, y) of v reaches the screen: v and its owners are
// shown and no view in front of it covers the cell.
bool cellVisible(TView* v, int x, int y);

// Places the hardware cursor for the view that has the focus in the tree
// that v belongs to (applied at the screen's next flush).
void updateHardwareCursor(TView* v);

// Holds a group's drawing back for a scope (TGroup::lock). The last unlock
// draws the group; when an exception leaves the scope the count is still
// taken back, and the group is left to the next redraw.
class TGroupLock {
public:
    explicit TGroupLock(TGroup* g) : group(g), exceptions(std::uncaught_exceptions()), before(g->lockFlag) {
        group->lock();
    }
    ~TGroupLock() noexcept(false) {
        if (group->lockFlag == before)
            return;   // lock() did not count (an unbuffered group)
        if (std::uncaught_exceptions() > exceptions)
            --group->lockFlag;
        else
            group->unlock();
    }
    TGroupLock(const TGroupLock&) = delete;
    TGroupLock& operator=(const TGroupLock&) = delete;

private:
    TGroup* group;
    int exceptions;
    uchar before;
};
