// The editor's gap buffer.
#include <algorithm>
#include "tui/editor.h"

std::string TEditBuffer::text(uint pos, uint count) const {
    const uint len = length();
    pos = std::min(pos, len);
    // Both values are clamped, so out-of-range requests return a shorter or empty string.
    count = std::min(count, len - pos);
    std::string s;
    s.reserve(count);
    // Bytes before the gap are copied directly, and the rest are read past the gap. With "ab" +
    // 2-byte gap + "cd", text(1, 2) splits at 2 and gives "b" + "c".
    const uint split = std::clamp(gapStart, pos, pos + count);
    s.append(data.data() + pos, split - pos);
    s.append(data.data() + split + gapLen(), pos + count - split);
    return s;
}

void TEditBuffer::reserve(uint extra) {
    if (gapLen() >= extra) return;
    const size_t len = length();
    // The buffer grows by at least half its size or to length + extra + 1024, whichever is larger,
    // so repeated inserts copy rarely.
    const size_t capacity = std::max(len + extra + 1024, data.size() + data.size() / 2);
    std::vector<char> bigger(capacity);
    std::copy(data.begin(), data.begin() + gapStart, bigger.begin());
    const size_t tail = data.size() - gapEnd;
    // The tail is copied to the end of the new vector, so the wider gap opens in the middle and
    // gapStart stays unchanged.
    std::copy(data.begin() + gapEnd, data.end(), bigger.end() - long(tail));
    data.swap(bigger);
    gapEnd = uint(data.size() - tail);
}

void TEditBuffer::moveGap(uint pos) {
    if (pos < gapStart) {
        const uint n = gapStart - pos;
        // Moving the gap left shifts the bytes between pos and the gap to the far end of the gap.
        std::copy_backward(data.begin() + pos, data.begin() + gapStart, data.begin() + gapEnd);
        gapStart -= n;
        gapEnd -= n;
    } else if (pos > gapStart) {
        const uint n = pos - gapStart;
        // Moving the gap right pulls the bytes that follow the gap into its front.
        std::copy(data.begin() + gapEnd, data.begin() + gapEnd + n, data.begin() + gapStart);
        gapStart += n;
        gapEnd += n;
    }
}

void TEditBuffer::insert(uint pos, const char* s, uint count) {
    pos = std::min(pos, length());
    // reserve keeps gapStart, so the gap can be moved afterwards, and insertion always lands in a
    // gap large enough for count bytes.
    reserve(count);
    moveGap(pos);
    std::copy(s, s + count, data.begin() + gapStart);
    gapStart += count;
}

void TEditBuffer::erase(uint pos, uint count) {
    pos = std::min(pos, length());
    count = std::min(count, length() - pos);
    moveGap(pos);
    // Erasing only widens the gap. The bytes stay in memory but leave the text.
    gapEnd += count;
}

void TEditBuffer::assign(std::string s) {
    data.assign(s.begin(), s.end());
    // The whole text lies before an empty gap at the end, and the first insert grows the buffer
    // through reserve.
    gapStart = gapEnd = uint(data.size());
}

uint TEditBuffer::countLines(uint from, uint to) const {
    to = std::min(to, length());
    if (from >= to) return 0;
    const uint split = std::clamp(gapStart, from, to);
    const auto* d = data.data();
    // Newlines are counted on each side of the gap, and the second range is shifted past it.
    return uint(std::count(d + from, d + split, '\n') +
                std::count(d + split + gapLen(), d + to + gapLen(), '\n'));
}
