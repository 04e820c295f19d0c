/*
 * Converts Windows code page 1252 text to Unicode, to UTF-8 and to the C locale's multibyte
 * encoding. Bytes 0x80–0x9F map through a table, and every other byte maps to its own value. Both
 * string conversions build on that byte mapping.
 */
#include "win32/cp1252.h"

#include <climits>
#include <cstring>
#include <cwchar>

#include "win32/utf8.h"

namespace win32::detail {

namespace {

// 0x80 to 0x9F; the others equal their Unicode value.
constexpr char32_t high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char32_t cp1252ToUnicode(unsigned char byte) {
    // For example, 0x80 gives U+20AC, and 0xE9 gives U+00E9 unchanged.
    if (byte >= 0x80 && byte < 0xA0) return high[byte - 0x80];
    return byte;
}

std::string cp1252ToUtf8(const char* text, std::ptrdiff_t length) {
    std::string out;
    if (!text) return out;
    // With an explicit length, NUL bytes inside it are converted to U+0000 rather than ending the
    // text.
    std::size_t n = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) appendUtf8(out, cp1252ToUnicode(static_cast<unsigned char>(text[i])));
    return out;
}

std::string cp1252ToLocale(const char* text) {
    std::string out;
    if (!text) return out;
    std::mbstate_t state{};
    char encoded[MB_LEN_MAX];
    for (; *text; ++text) {
        const auto c = static_cast<wchar_t>(cp1252ToUnicode(static_cast<unsigned char>(*text)));
        const std::size_t n = std::wcrtomb(encoded, c, &state);
        // wcrtomb leaves the shift state unspecified after a failure, so it is reset before the
        // next character.
        if (n == static_cast<std::size_t>(-1)) {
            out += '?';
            state = std::mbstate_t{};
        } else {
            out.append(encoded, n);
        }
    }
    return out;
}

} // namespace win32::detail
