// The editor's gap buffer.
#include "tui/editbuffer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include "win32/cp437.h"
#include "win32/file_names.h"
#include "win32/utf8.h"

TEditBuffer::~TEditBuffer() { std::free(data); }

std::string TEditBuffer::text(uint pos, uint count) const {
    const uint len = length();
    pos = std::min(pos, len);
    count = std::min(count, len - pos);
    std::string s;
    if (count == 0) return s;
    s.reserve(count);
    const uint split = std::clamp(gapStart, pos, pos + count);
    s.append(data + pos, split - pos);
    s.append(data + split + gapLen(), pos + count - split);
    return s;
}

uint TEditBuffer::growthStep(uint length) {
    constexpr uint least = 16u << 10, most = 4u << 20;
    return std::clamp(length / 16, least, most);
}

bool TEditBuffer::reserve(uint extra) {
    if (gapLen() >= extra) return true;
    const size_t len = length();
    const size_t wanted = len + extra + growthStep(uint(std::min<size_t>(len + extra, UINT_MAX)));
    if (wanted > UINT_MAX) return false;
    // realloc can move a large block by remapping its pages, so the text is
    // not held twice while it grows.
    char* bigger = static_cast<char*>(std::realloc(data, wanted));
    if (!bigger) return false;
    const uint tail = capacity - gapEnd;
    data = bigger;
    capacity = allocated = uint(wanted);
    if (tail) std::memmove(data + capacity - tail, data + gapEnd, tail);
    gapEnd = capacity - tail;
    return true;
}

void TEditBuffer::moveGap(uint pos) {
    if (pos < gapStart) {
        const uint n = gapStart - pos;
        std::memmove(data + gapEnd - n, data + pos, n);
        gapStart -= n;
        gapEnd -= n;
    } else if (pos > gapStart) {
        const uint n = pos - gapStart;
        std::memmove(data + gapStart, data + gapEnd, n);
        gapStart += n;
        gapEnd += n;
    }
}

bool TEditBuffer::replace(uint pos, uint count, const char* s, uint n) {
    pos = std::min(pos, length());
    count = std::min(count, length() - pos);
    if (n > count && !reserve(n - count)) return false;
    moveGap(pos);
    gapEnd += count;
    if (n) std::memcpy(data + gapStart, s, n);
    gapStart += n;
    return true;
}

// The text goes after the gap, which stays at the start, where the cursor
// of a new text is: its first edit moves nothing.
bool TEditBuffer::assign(const char* s, uint n) {
    gapStart = 0;
    gapEnd = capacity;
    if (!reserve(n)) return false;
    gapEnd = capacity - n;
    if (n) std::memcpy(data + gapEnd, s, n);
    return true;
}

void TEditBuffer::clear() {
    std::free(data);
    data = nullptr;
    capacity = allocated = gapStart = gapEnd = 0;
}

char* TEditBuffer::appendSpace(uint count, uint& room) {
    if (allocated - capacity < count) {
        // An empty text starts with a gap of a growth step before it, as
        // assign leaves one; the rest of the room is after the text.
        if (length() == 0) {
            const size_t front = growthStep(count);
            if (size_t(count) + front > UINT_MAX) {
                room = 0;
                return nullptr;
            }
            gapStart = 0;
            gapEnd = capacity = uint(front);
        }
        const size_t wanted = size_t(capacity) + count + (length() ? growthStep(length()) : 0);
        char* bigger = wanted > UINT_MAX ? nullptr : static_cast<char*>(std::realloc(data, wanted));
        if (!bigger) {
            room = 0;
            return nullptr;
        }
        data = bigger;
        allocated = uint(wanted);
    }
    room = allocated - capacity;
    return data + capacity;
}

bool TEditBuffer::validUtf8() const {
    const uint len = length();
    uint p = 0;
    while (p < len) {
        // ASCII runs eight bytes at a time, within the piece p is in.
        const char* base = p < gapStart ? data : data + gapLen();
        const uint pieceEnd = p < gapStart ? gapStart : len;
        while (p + 8 <= pieceEnd) {
            uint64_t word;
            std::memcpy(&word, base + p, 8);
            if (word & 0x8080808080808080ull) break;
            p += 8;
        }
        while (p < pieceEnd && uchar(base[p]) < 0x80) ++p;
        if (p >= pieceEnd) continue;
        char seq[4];
        const uint k = std::min(4u, len - p);
        for (uint i = 0; i < k; ++i) seq[i] = at(p + i);
        const win32::Utf8Char c = win32::decodeUtf8(std::string_view(seq, k));
        if (c.status != win32::Utf8Char::valid) return false;
        p += uint(c.length);
    }
    return true;
}

uchar TEditBuffer::screenChar(uint pos, bool utf8, uint& n) const {
    n = 1;
    const uchar lead = uchar(at(pos));
    if (!utf8 || lead < 0x80) return lead;
    char seq[4];
    const uint k = std::min(4u, length() - pos);
    for (uint i = 0; i < k; ++i) seq[i] = at(pos + i);
    const win32::Utf8Char c = win32::decodeUtf8(std::string_view(seq, k));
    if (c.status != win32::Utf8Char::valid) return uchar(win32::fileNameStandIn);
    n = uint(c.length);
    if (c.codePoint < 0x80) return uchar(c.codePoint);
    const int b = win32::unicodeToCp437(c.codePoint);
    return uchar(b < 0 ? win32::fileNameStandIn : b);
}

uint TEditBuffer::countLines(uint from, uint to) const {
    to = std::min(to, length());
    if (from >= to) return 0;
    const uint split = std::clamp(gapStart, from, to);
    return uint(std::count(data + from, data + split, '\n') +
                std::count(data + split + gapLen(), data + to + gapLen(), '\n'));
}

uint TEditBuffer::findNewline(uint from) const {
    const uint len = length();
    if (from < gapStart) {
        if (const void* hit = std::memchr(data + from, '\n', gapStart - from))
            return uint(static_cast<const char*>(hit) - data);
        from = gapStart;
    }
    if (from < len) {
        if (const void* hit = std::memchr(data + from + gapLen(), '\n', len - from))
            return uint(static_cast<const char*>(hit) - data) - gapLen();
    }
    return len;
}

namespace {

// The last '\n' in [from, to) of the storage, or null. The search goes back
// a few kilobytes at a time: a line is short as a rule, and a checked build
// looks at the whole range a single call is given.
const char* lastNewline(const char* from, const char* to) {
    constexpr size_t window = 4096;
    while (to > from) {
        const size_t n = std::min(size_t(to - from), window);
        if (const void* hit = memrchr(to - n, '\n', n)) return static_cast<const char*>(hit);
        to -= n;
    }
    return nullptr;
}

}  // namespace

uint TEditBuffer::lineStart(uint p) const {
    p = std::min(p, length());
    if (p > gapStart) {
        if (const char* hit = lastNewline(data + gapEnd, data + gapEnd + (p - gapStart)))
            return uint(hit - data) - gapLen() + 1;
        p = gapStart;
    }
    if (const char* hit = lastNewline(data, data + p)) return uint(hit - data) + 1;
    return 0;
}
