// Alt-key codes and '~' hot keys.
#include <cctype>
#include <cstring>
#include "tui/keys.h"

namespace {
// The characters of the scan codes 0x10..0x32 and 0x78..0x83.
const char altCodes1[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
const char altCodes2[] = "1234567890-=";
// sizeof minus one drops only the closing null, so the embedded '\0' slots are counted, and
// getAltChar returns 0 for them.
constexpr int altCodes1Len = sizeof(altCodes1) - 1;
constexpr int altCodes2Len = sizeof(altCodes2) - 1;
}

ushort getAltCode(char c) {
    // Without this, a zero character would match the first '\0' slot in altCodes1.
    if (c == 0)
        return 0;
    c = char(std::toupper((unsigned char)c));
    if ((uchar)c == 0xF0)
        return kbAltSpace;
    for (int i = 0; i < altCodes1Len; ++i)
        if (altCodes1[i] == c)
            return ushort((i + 0x10) << 8);
    for (int i = 0; i < altCodes2Len; ++i)
        if (altCodes2[i] == c)
            return ushort((i + 0x78) << 8);
    return 0;
}

char getAltChar(ushort keyCode) {
    // A key code with a nonzero low byte carries a character, so it is no Alt code.
    if ((keyCode & 0xFF) != 0)
        return 0;
    int scan = keyCode >> 8;
    if (scan == 0x02)
        return char(0xF0);   // Alt-Space
    if (scan >= 0x10 && scan < 0x10 + altCodes1Len)
        return altCodes1[scan - 0x10];
    if (scan >= 0x78 && scan < 0x78 + altCodes2Len)
        return altCodes2[scan - 0x78];
    return 0;
}

char hotKey(const char* text) {
    if (!text)
        return 0;
    const char* p = std::strchr(text, '~');
    // The character after the first '~', upper-cased: "~Alt-X~ Exit" gives 'A'.
    return p ? char(std::toupper((unsigned char)p[1])) : 0;
}
