// The 256-bit command set.
#include <cstring>
#include "tui/commandset.h"

TCommandSet::TCommandSet() { std::memset(cmds, 0, sizeof(cmds)); }

Boolean TCommandSet::has(int cmd) const {
    return cmd >= 0 && cmd < 256 && (cmds[cmd >> 3] & (1 << (cmd & 7))) != 0;
}

void TCommandSet::enableCmd(int cmd) {
    // Out-of-range commands are ignored rather than written past the 32 bytes.
    if (cmd >= 0 && cmd < 256)
        cmds[cmd >> 3] |= uchar(1 << (cmd & 7));
}

void TCommandSet::disableCmd(int cmd) {
    if (cmd >= 0 && cmd < 256)
        cmds[cmd >> 3] &= uchar(~(1 << (cmd & 7)));
}

void TCommandSet::enableCmd(const TCommandSet& tc) {
    // 32 bytes hold the 256 command bits.
    for (int i = 0; i < 32; ++i)
        cmds[i] |= tc.cmds[i];
}

void TCommandSet::disableCmd(const TCommandSet& tc) {
    for (int i = 0; i < 32; ++i)
        cmds[i] &= uchar(~tc.cmds[i]);
}

Boolean TCommandSet::isEmpty() const {
    for (uchar c : cmds)
        if (c)
            return False;
    return True;
}

// Keeps only the commands present in both sets.
TCommandSet& TCommandSet::operator&=(const TCommandSet& tc) {
    for (int i = 0; i < 32; ++i)
        cmds[i] &= tc.cmds[i];
    return *this;
}

TCommandSet& TCommandSet::operator|=(const TCommandSet& tc) {
    enableCmd(tc);
    return *this;
}

TCommandSet operator&(const TCommandSet& a, const TCommandSet& b) {
    TCommandSet r = a;
    r &= b;
    return r;
}

TCommandSet operator|(const TCommandSet& a, const TCommandSet& b) {
    TCommandSet r = a;
    r |= b;
    return r;
}

bool operator==(const TCommandSet& a, const TCommandSet& b) {
    // Two sets are equal when all 32 bytes match.
    return std::memcmp(a.cmds, b.cmds, sizeof(a.cmds)) == 0;
}
