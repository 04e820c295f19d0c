/*
 * Encodes code points as UTF-8 and decodes one character from the front of some bytes. Decoding
 * reports a valid character, a sequence more bytes could finish, or a single invalid byte. The
 * checks cover the lead byte's range, each continuation byte and the decoded value.
 */
#include "win32/utf8.h"

namespace win32 {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // For example, U+00E9 gives 0xC0|0x03 = 0xC3, then 0x80|0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

Utf8Char decodeUtf8(std::string_view bytes) {
    constexpr Utf8Char invalid{Utf8Char::invalid, 0, 1};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {Utf8Char::valid, lead, 1};
    // C0 and C1 could only start overlong forms, F5 and above values beyond
    // U+10FFFF.
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0)
        return invalid;
    // The lead byte keeps 5, 4 or 3 payload bits: 0x7F>>2 = 0x1F, 0x7F>>3 = 0x0F, 0x7F>>4 = 0x07.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        // Running out of bytes is checked before the byte itself, so E2 82 is incomplete while E2
        // 41 is invalid.
        if (k == bytes.size())
            return {Utf8Char::incomplete, 0, 0};
        if ((byte(k) & 0xC0) != 0x80)
            return invalid;
        c = (c << 6) | (byte(k) & 0x3F);
    }
    // Indexed by sequence length. E0 80 80 decodes to 0, which is below 0x800, so this overlong
    // form is invalid.
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return invalid;
    return {Utf8Char::valid, c, length};
}

}  // namespace win32
