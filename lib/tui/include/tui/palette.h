#pragma once
// A colour palette: entry 0 holds the number of entries, entries 1..n map a
// view's colour index to an index of the owner's palette (or, for the
// application, to a BIOS attribute).
#include "tui/types.h"

class TPalette {
public:
    TPalette(const char* d, ushort len);
    TPalette(const TPalette& tp);
    TPalette& operator=(const TPalette& tp);
    ~TPalette();

    uchar& operator[](int index) const { return data[index]; }
    ushort length() const { return data[0]; }

    uchar* data;
};
