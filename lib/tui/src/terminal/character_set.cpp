/*
 * Builds, for each of the 256 code page 437 glyphs, the bytes that display it on the terminal,
 * plus a table mapping typed high bytes back to characters. The default constructor stores each
 * glyph's UTF-8 encoding. The 8-bit constructor tries, in order: plain ASCII, the line-drawing
 * letter from the terminal entry's acsc (marking it alternate), a byte of the locale's set, an
 * accentless ASCII transliteration, and finally nearestAscii. All three iconv descriptors are
 * opened and closed within the constructor; one that fails to open just removes its step.
 */
#include "character_set.h"

#include <cerrno>
#include <iconv.h>

#include "win32/cp437.h"
#include "win32/utf8.h"

namespace {

// The VT100 line-drawing letter of a glyph, as acsc pairs them; double lines
// take the single ones, every shade the checker board.
char alternateLetter(char32_t c) {
    switch (c) {
    case U'─': case U'═': return 'q';
    case U'│': case U'║': return 'x';
    case U'┌': case U'╔': case U'╒': case U'╓': return 'l';
    case U'┐': case U'╗': case U'╕': case U'╖': return 'k';
    case U'└': case U'╚': case U'╘': case U'╙': return 'm';
    case U'┘': case U'╝': case U'╛': case U'╜': return 'j';
    case U'├': case U'╠': case U'╞': case U'╟': return 't';
    case U'┤': case U'╣': case U'╡': case U'╢': return 'u';
    case U'┬': case U'╦': case U'╤': case U'╥': return 'w';
    case U'┴': case U'╩': case U'╧': case U'╨': return 'v';
    case U'┼': case U'╬': case U'╪': case U'╫': return 'n';
    case U'░': case U'▒': case U'▓': return 'a';
    case U'█': return '0';
    case U'°': return 'f';
    case U'±': return 'g';
    case U'≤': return 'y';
    case U'≥': return 'z';
    case U'π': return '{';
    case U'£': return '}';
    case U'·': case U'∙': return '~';
    case U'↑': return '-';
    case U'↓': return '.';
    case U'←': case U'◄': return ',';
    case U'→': case U'►': return '+';
    default: return 0;
    }
}

// What stands for a glyph that neither set has.
char nearestAscii(char32_t c) {
    switch (c) {
    case U'─': case U'═': return '-';
    case U'│': case U'║': return '|';
    case U'▲': case U'↑': return '^';
    case U'▼': case U'↓': return 'v';
    case U'◄': case U'←': return '<';
    case U'►': case U'→': return '>';
    case U'↕': return '|';
    case U'■': case U'█': case U'▄': case U'▀': case U'▌': case U'▐': return '#';
    case U'░': case U'▒': case U'▓': return ':';
    case U'·': case U'∙': case U'•': return '.';
    case U'\u00A0': return ' ';
    default: break;
    }
    // Corners and joints of lines.
    if (c >= 0x2500 && c <= 0x257F)
        return '+';
    return '?';
}

// `c` as one byte of the set `to` converts into, or -1.
int oneByte(iconv_t to, char32_t c) {
    char32_t in = c;
    char out[8];
    char* inPtr = reinterpret_cast<char*>(&in);
    char* outPtr = out;
    std::size_t inLeft = sizeof in, outLeft = sizeof out;
    // Resets the shift state before each character, so no earlier conversion can affect this one.
    // Output longer than one byte counts as a failure.
    iconv(to, nullptr, nullptr, nullptr, nullptr);
    if (iconv(to, &inPtr, &inLeft, &outPtr, &outLeft) == std::size_t(-1) || outPtr - out != 1)
        return -1;
    const int b = uchar(out[0]);
    return b >= 0x80 && b < 0xA0 ? -1 : b;  // those are controls to a terminal
}

}  // namespace

CharacterSet::CharacterSet() {
    for (int ch = 0; ch < 256; ++ch)
        win32::appendUtf8(bytes_[std::size_t(ch)], win32::cp437ToUnicode[ch]);
}

CharacterSet::CharacterSet(const char* codeset, const std::string& acsc) : utf8_(false) {
    // acsc lists pairs: the VT100 letter, then what the terminal draws it with.
    std::array<char, 128> drawn{};
    // acsc is read two bytes at a time; a trailing odd byte and letters of 128 or above are
    // ignored. Letters the entry does not list stay 0, which makes the check below fail.
    for (std::size_t i = 0; i + 1 < acsc.size(); i += 2)
        if (uchar(acsc[i]) < 128)
            drawn[uchar(acsc[i])] = acsc[i + 1];
    const iconv_t to = iconv_open(codeset, "UTF-32LE");
    const iconv_t from = iconv_open("UTF-32LE", codeset);
    const iconv_t ascii = iconv_open("ASCII//TRANSLIT", "UTF-32LE");
    for (int ch = 0; ch < 256; ++ch) {
        const char32_t c = win32::cp437ToUnicode[ch];
        std::string& out = bytes_[std::size_t(ch)];
        // Printable ASCII is written as itself without any conversion.
        if (c >= 0x20 && c < 0x7F) {
            out = char(c);
            continue;
        }
        const char letter = alternateLetter(c);
        if (letter && drawn[uchar(letter)]) {
            out = drawn[uchar(letter)];
            alternate_[std::size_t(ch)] = true;
            continue;
        }
        const int b = to != iconv_t(-1) ? oneByte(to, c) : -1;
        // A letter the set lacks is written without its accent (é as e).
        const int plain = ascii != iconv_t(-1) ? oneByte(ascii, c) : -1;
        // The locale byte is taken only from 0xA0 upward, because oneByte has already rejected
        // 0x80–0x9F. A transliteration of '?' is refused so that a failed transliteration falls
        // through to nearestAscii; for example, ╬ with no acsc entry and no byte in the set ends
        // up as '+'.
        out = b >= 0xA0 ? char(b) : plain > 0x20 && plain < 0x7F && plain != '?' ? char(plain) : nearestAscii(c);
    }
    // Only bytes 0xA0–0xFF are decoded. Bytes 0x80–0x9F, bytes iconv rejects, and every byte when
    // the reverse descriptor failed to open all stay 0, meaning no character.
    for (int b = 0x80; b < 0x100; ++b) {
        char in = char(b);
        char32_t c = 0;
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(&c);
        std::size_t inLeft = 1, outLeft = sizeof c;
        if (from != iconv_t(-1) && b >= 0xA0) {
            iconv(from, nullptr, nullptr, nullptr, nullptr);
            if (iconv(from, &inPtr, &inLeft, &outPtr, &outLeft) == std::size_t(-1))
                c = 0;
        }
        typed_[std::size_t(b - 0x80)] = c;
    }
    if (to != iconv_t(-1))
        iconv_close(to);
    if (from != iconv_t(-1))
        iconv_close(from);
    if (ascii != iconv_t(-1))
        iconv_close(ascii);
}
