// Palettes: a length byte followed by the entries.
#include <cstring>
#include "tui/palette.h"

TPalette::TPalette(const char* d, ushort len) : data(new uchar[len + 1]) {
    // The length byte sits before the entries, which start at data + 1.
    data[0] = uchar(len);
    if (len)
        std::memcpy(data + 1, d, len);
}

TPalette::TPalette(const TPalette& tp) : data(new uchar[tp.data[0] + 1]) {
    std::memcpy(data, tp.data, tp.data[0] + 1);
}

TPalette& TPalette::operator=(const TPalette& tp) {
    if (this != &tp) {
        // The new buffer is filled before the old one is freed, so a failed allocation leaves this
        // palette unchanged.
        uchar* copy = new uchar[tp.data[0] + 1];
        std::memcpy(copy, tp.data, tp.data[0] + 1);
        delete[] data;
        data = copy;
    }
    return *this;
}

TPalette::~TPalette() { delete[] data; }
