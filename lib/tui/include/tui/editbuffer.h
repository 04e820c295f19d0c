#pragma once
// The editor's text storage: a gap buffer. The gap stands at the last place
// of change, so typing and deleting near one place cost nothing however long
// the text is. When the gap runs out it grows by a bounded step, and a file
// is read straight into it (appendSpace), with no copy on the side, after a
// gap of a growth step at the start, where the cursor of a loaded text is.
#include <string>
#include "tui/types.h"

class TEditBuffer {
public:
    TEditBuffer() = default;
    ~TEditBuffer();
    TEditBuffer(const TEditBuffer&) = delete;
    TEditBuffer& operator=(const TEditBuffer&) = delete;

    uint length() const { return capacity - gapLen(); }
    char at(uint pos) const { return pos < gapStart ? data[pos] : data[pos + gapLen()]; }
    std::string text(uint pos, uint count) const;
    std::string text() const { return text(0, length()); }

    // Replaces count bytes at pos with n bytes of s. False when the memory
    // for the longer text cannot be had; the text is then as it was.
    bool replace(uint pos, uint count, const char* s, uint n);
    bool insert(uint pos, const char* s, uint n) { return replace(pos, 0, s, n); }
    void erase(uint pos, uint count) { replace(pos, count, "", 0); }
    // False when memory is short; the text is then empty.
    bool assign(const char* s, uint n);
    // Empties the text and gives its memory back.
    void clear();

    // Filling at the end: room for at least count more bytes after the text
    // (room tells how much there is); the caller writes into it and then
    // hands over what it wrote with appended(). Null when memory is short.
    // The gap stays where it is.
    char* appendSpace(uint count, uint& room);
    void appended(uint count) { capacity += count; }

    // Whether the whole text is valid UTF-8.
    bool validUtf8() const;
    // The character at pos as the screen shows it (code page 437): in a UTF-8
    // text the sequence there, its length in length; the stand-in for one the
    // code page lacks or that is not valid.
    uchar screenChar(uint pos, bool utf8, uint& length) const;

    // The number of '\n' in [from, to).
    uint countLines(uint from, uint to) const;
    // The position of the first '\n' at or after from, or length() when none.
    uint findNewline(uint from) const;
    // The position after the last '\n' before p, or 0 when none.
    uint lineStart(uint p) const;

    // Calls write(ptr, count) for the text in at most two pieces.
    template <class F>
    void forEachPiece(F write) const {
        if (gapStart) write(data, size_t(gapStart));
        if (gapEnd < capacity) write(data + gapEnd, size_t(capacity - gapEnd));
    }

    // What a growth leaves as gap beyond what it needs: a part of the text,
    // at least a few kilobytes and at most a few megabytes.
    static uint growthStep(uint length);

private:
    uint gapLen() const { return gapEnd - gapStart; }
    void moveGap(uint pos);
    // Makes the gap at least extra bytes long.
    bool reserve(uint extra);

    char* data = nullptr;
    uint capacity = 0;    // the text and the gap
    uint allocated = 0;   // capacity and the room after it for appendSpace
    uint gapStart = 0;
    uint gapEnd = 0;
};
