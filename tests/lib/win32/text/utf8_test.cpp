// UTF-8 as every reader of the system's names, terminal bytes and text
// sources sees it: what is a character, what waits for more bytes, and what
// is stepped over one byte at a time.
#include <gtest/gtest.h>

#include <string>

#include "win32/utf8.h"

namespace {

using win32::Utf8Char;

// Each case decodes only the first character of its bytes, so "ab" gives length 1 and leaves the b
// unread; the code point is checked only for valid results, while incomplete ones report length 0
// and invalid ones length 1, the byte a reader steps over.
TEST(Utf8, DecodingTellsCharactersIncompleteSequencesAndInvalidBytesApart) {
    const struct {
        const char* what;
        std::string bytes;
        Utf8Char::Status status;
        char32_t codePoint;
        std::size_t length;
    } cases[] = {
        {"ASCII, the rest not read", "ab", Utf8Char::valid, U'a', 1},
        {"two bytes", "\xc3\xa4x", Utf8Char::valid, U'\u00e4', 2},
        {"three bytes", "\xe2\x82\xac", Utf8Char::valid, U'\u20ac', 3},
        {"four bytes", "\xf0\x9f\x98\x80", Utf8Char::valid, U'\U0001F600', 4},
        {"the highest code point", "\xf4\x8f\xbf\xbf", Utf8Char::valid, U'\U0010FFFF', 4},
        {"cut after its first byte", "\xe2", Utf8Char::incomplete, 0, 0},
        {"cut inside", "\xf0\x9f\x98", Utf8Char::incomplete, 0, 0},
        {"a continuation byte alone", "\x82", Utf8Char::invalid, 0, 1},
        {"a continuation byte missing", "\xe2\x82x", Utf8Char::invalid, 0, 1},
        {"C0 and C1 start only overlong forms", "\xc1\xbf", Utf8Char::invalid, 0, 1},
        {"an overlong three-byte form", "\xe0\x80\xaf", Utf8Char::invalid, 0, 1},
        {"an overlong four-byte form", "\xf0\x8f\xbf\xbf", Utf8Char::invalid, 0, 1},
        {"a surrogate", "\xed\xa0\x80", Utf8Char::invalid, 0, 1},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", Utf8Char::invalid, 0, 1},
        {"a lead byte above F4", "\xf5\x80\x80\x80", Utf8Char::invalid, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Utf8Char u = win32::decodeUtf8(c.bytes);
        EXPECT_EQ(u.status, c.status);
        EXPECT_EQ(u.length, c.length);
        if (c.status == Utf8Char::valid) {
            EXPECT_EQ(u.codePoint, c.codePoint);
        }
    }
}

TEST(Utf8, EveryCodePointRoundTrips) {
    // Walks all 1,114,112 code points from 0 to 0x10FFFF; the 2,048 surrogates are skipped because
    // decodeUtf8 refuses them, as the surrogate case above shows.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        std::string bytes;
        win32::appendUtf8(bytes, c);
        const Utf8Char u = win32::decodeUtf8(bytes);
        // ASSERT rather than EXPECT ends the loop at the first failure instead of reporting a
        // whole range, and the hex value names the code point that broke.
        ASSERT_EQ(u.status, Utf8Char::valid) << std::hex << unsigned(c);
        ASSERT_EQ(u.codePoint, c);
        // The decoded length must equal what appendUtf8 wrote, so encoder and decoder agree on
        // every sequence length.
        ASSERT_EQ(u.length, bytes.size());
    }
}

}  // namespace
