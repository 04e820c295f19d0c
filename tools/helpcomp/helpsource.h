#pragma once
// Help sources: readable text that the help compiler turns into a help file.
//
//   ; a comment line (a ';' in the first column)
//   .topic 5
//   A paragraph that is wrapped to the width of the help window. Its lines
//   are joined with single blanks; a blank line ends it.
//
//    A line that starts with a blank is shown as it is,
//    one screen line for each source line.
//
//   See also {the other topic:6}.
//
// Each `.topic N` starts the topic of help context N (0-65535); its text runs
// to the next `.topic` or the end of the file. Blank lines inside a topic stay
// as empty lines; those at its start and end are dropped. `{text:N}` shows
// `text` as a cross reference to the topic of context N; `{{` and `}}` stand
// for the braces themselves. Sources are UTF-8 (LF or CR LF line ends); the
// text is converted to code page 437. Several sources simply add topics; a
// context may be defined only once among them all.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace helpcomp {

class SourceError : public std::runtime_error {
public:
    SourceError(std::string sourceFile, int sourceLine, const std::string& message)
        : std::runtime_error(sourceFile + ":" + std::to_string(sourceLine) + ": error: " + message),
          file(std::move(sourceFile)), line(sourceLine) {}
    std::string file;
    int line;
};

struct Paragraph {
    bool wrap = false;
    std::string text;   // code page 437; '\n' between the lines of one that does not wrap
};

struct CrossRef {
    uint32_t offset = 0;   // into the topic's text (the paragraphs one after another)
    uint16_t length = 0;
    uint16_t context = 0;
    int line = 0;          // source line, for errors
};

struct Topic {
    uint16_t context = 0;
    std::string file;
    int line = 0;          // the `.topic` line
    std::vector<Paragraph> paragraphs;
    std::vector<CrossRef> refs;
};

// Parses one source and appends its topics; throws SourceError naming the line.
void parseSource(const std::string& fileName, std::string_view content, std::vector<Topic>& topics);

}  // namespace helpcomp
