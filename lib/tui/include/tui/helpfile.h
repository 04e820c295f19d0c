#pragma once
// Help files: topics of text found by their help context.
//
// The file format (all numbers little-endian, no padding):
//
//   offset 0   4 bytes  magic "VHLP"
//   offset 4   uint16   format version, 1
//   offset 6   uint16   topic count N
//   offset 8   N index entries of 6 bytes, in strictly ascending context order:
//                uint16 help context
//                uint32 position of the topic from the start of the file
//   then the topics, each at its position:
//     uint16 paragraph count P
//     P paragraphs:  uint8  flags (bit 0: the paragraph wraps to the width)
//                    uint16 text length L
//                    L bytes of text in code page 437; in a paragraph that
//                      does not wrap, 0x0A breaks the lines
//     uint16 cross-reference count R
//     R references:  uint32 offset into the topic's text (the paragraphs'
//                      texts one after another, nothing in between)
//                    uint16 length in bytes (at least 1)
//                    uint16 help context of the target topic
//
// A file is taken whole or not at all: a missing file, a wrong magic or
// version, or any count, position or reference reaching outside the file or
// the topic's text leaves the help file without topics. Files larger than
// THelpFile::maxFileSize are not read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "tui/types.h"

class fpstream;

namespace helpformat {
constexpr char magic[4] = {'V', 'H', 'L', 'P'};
constexpr ushort version = 1;
constexpr size_t headerSize = 8;
constexpr size_t indexEntrySize = 6;
constexpr uchar wrapFlag = 0x01;
}  // namespace helpformat

struct TParagraph {
    std::string text;
    bool wrap = false;
};

struct TCrossRef {
    int ref = 0;       // help context of the target topic
    int offset = 0;    // into the topic's text
    int length = 0;
};

// One topic: paragraphs and the cross references in them. The topic is laid
// out in lines for a width: paragraphs that wrap are broken at blanks (a word
// longer than the width is cut), the others only at their line breaks.
class THelpTopic {
public:
    THelpTopic() = default;

    void addParagraph(TParagraph p);
    void addCrossRef(TCrossRef r);

    void setWidth(int width);
    int getWidth() const { return width; }
    int numLines() const { layout(); return int(lines.size()); }
    // The text of a laid-out line; "" outside the topic.
    std::string getLine(int line) const;
    // Where line `line` starts in the topic's text (the whole text's length
    // outside the topic).
    int lineOffset(int line) const;

    int getNumCrossRefs() const { return int(crossRefs.size()); }
    const TCrossRef& crossRef(int i) const { return crossRefs[size_t(i)]; }
    // The start of a cross reference in the laid-out lines (x column, y line).
    // A reference broken over lines goes on at the start of the next line.
    TPoint crossRefStart(int i) const;
    // The cross reference that covers a cell of the laid-out lines, or -1.
    int crossRefAt(TPoint cell) const;

    const std::vector<TParagraph>& paragraphs() const { return paras; }
    // The length of the topic's text (all paragraphs).
    int textLength() const { return totalLength; }

private:
    struct Line {
        int offset;   // into the topic's text
        int length;
    };
    // Lays the topic out again when paragraphs or the width changed.
    void layout() const;
    // The line and column of an offset in the topic's text, (-1,-1) if it is on none.
    TPoint locate(int offset) const;

    std::vector<TParagraph> paras;
    std::vector<TCrossRef> crossRefs;
    mutable std::vector<Line> lines;
    mutable bool laidOut = false;
    std::string text;   // the paragraphs' texts one after another
    int totalLength = 0;
    int width = 78;
};

// The index of a help file: help context to the topic's position.
class THelpIndex {
public:
    struct Entry {
        ushort context;
        uint32_t position;
    };
    // The position of the topic of a context, or -1 when there is none.
    long position(ushort context) const;
    int size() const { return int(entries.size()); }
    std::vector<Entry> entries;   // ascending by context
};

// A help file, read once and only read. It owns the stream it is made on,
// and closes it as soon as the file is read.
class THelpFile {
public:
    static constexpr size_t maxFileSize = 16u << 20;
    static const char* const invalidContext;   // the text of the no-help topic

    // Reads the whole file and closes the stream; the stream is deleted with
    // the help file.
    explicit THelpFile(fpstream& s);
    // A help file over a file image already in memory.
    explicit THelpFile(std::vector<uchar> image);
    ~THelpFile();
    THelpFile(const THelpFile&) = delete;
    THelpFile& operator=(const THelpFile&) = delete;

    // A new topic (the caller deletes it): the context's topic, or the no-help
    // topic when the file has none for it.
    THelpTopic* getTopic(int context) const;
    THelpTopic* invalidTopic() const;

    int topicCount() const { return index.size(); }
    bool hasTopic(int context) const;

private:
    void load();
    // The topic at a position; false when it does not fit the file.
    bool readTopic(size_t position, THelpTopic* topic) const;

    fpstream* stream = nullptr;
    std::vector<uchar> image;
    THelpIndex index;
};
