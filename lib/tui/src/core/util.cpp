// Small string helpers.
#include <cstring>
#include "tui/keys.h"
#include "tui/util.h"

// The copy is made with new[] and freed by the caller with delete[]; null gives null.
char* newStr(const char* s) {
    if (!s)
        return nullptr;
    size_t n = std::strlen(s);
    char* copy = new char[n + 1];
    std::memcpy(copy, s, n + 1);
    return copy;
}

// Counts the characters other than '~', so "a~b~c" gives 3; null gives 0.
int cstrlen(const char* s) {
    int n = 0;
    if (s)
        for (; *s; ++s)
            if (*s != '~')
                ++n;
    return n;
}

// Copies at most size - 1 characters and always terminates when size is not zero; memmove allows
// overlapping buffers, and a null src gives an empty string.
void strnzcpy(char* dest, const char* src, size_t size) {
    if (size == 0)
        return;
    size_t n = src ? std::strlen(src) : 0;
    if (n > size - 1)
        n = size - 1;
    if (n)
        std::memmove(dest, src, n);
    dest[n] = 0;
}

ushort ctrlToArrow(ushort keyCode) {
    static const uchar ctrlCodes[] = {0x13, 0x04, 0x05, 0x18, 0x01, 0x06, 0x07, 0x16, 0x12, 0x03, 0x08};
    static const ushort arrowCodes[] = {kbLeft, kbRight, kbUp, kbDown, kbHome, kbEnd,
                                        kbDel,  kbIns,   kbPgUp, kbPgDn, kbBack};
    // Only the low byte of keyCode is compared; a match returns the code at the same position in
    // arrowCodes, and any other code comes back unchanged.
    for (size_t i = 0; i < sizeof(ctrlCodes); ++i)
        if ((keyCode & 0x00FF) == ctrlCodes[i])
            return arrowCodes[i];
    return keyCode;
}
