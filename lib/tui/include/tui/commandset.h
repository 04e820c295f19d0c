#pragma once
// A set of the commands 0..255; the commands from 256 on are not in any set
// (they are always enabled, see TView::commandEnabled).
#include "tui/types.h"

class TCommandSet {
public:
    TCommandSet();

    Boolean has(int cmd) const;
    void enableCmd(int cmd);
    void disableCmd(int cmd);
    void enableCmd(const TCommandSet& tc);
    void disableCmd(const TCommandSet& tc);
    void operator+=(int cmd) { enableCmd(cmd); }
    void operator-=(int cmd) { disableCmd(cmd); }
    void operator+=(const TCommandSet& tc) { enableCmd(tc); }
    void operator-=(const TCommandSet& tc) { disableCmd(tc); }
    Boolean isEmpty() const;

    TCommandSet& operator&=(const TCommandSet& tc);
    TCommandSet& operator|=(const TCommandSet& tc);
    friend TCommandSet operator&(const TCommandSet& a, const TCommandSet& b);
    friend TCommandSet operator|(const TCommandSet& a, const TCommandSet& b);
    friend bool operator==(const TCommandSet& a, const TCommandSet& b);
    friend bool operator!=(const TCommandSet& a, const TCommandSet& b) { return !(a == b); }

private:
    uchar cmds[32];
};
