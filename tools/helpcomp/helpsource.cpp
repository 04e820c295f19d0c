/*
 * Parses help source text line by line into Topic records. parseSource strips a UTF-8 byte order
 * mark, splits the content into lines and feeds each to Parser::line. Parser::line handles
 * comments and '.topic' directives, converts text lines to code page 437, groups them into
 * paragraphs and turns {text:N} into cross references. Parser keeps the current topic as the last
 * element of the shared topics vector, an open paragraph pointer into it and a count of blank
 * lines not yet written. finish must follow the last line to close the open paragraph.
 */
#include "helpsource.h"

#include "cp437.h"

namespace helpcomp {
namespace {

// Matches the 2-byte length that buildImage writes for a paragraph.
constexpr size_t maxParagraph = 0xFFFF;

bool isBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Parses a decimal help context; false unless the text is one in 0-65535.
bool parseContext(std::string_view s, uint16_t& out) {
    // Five digits at most keeps v below 100000, so it cannot overflow; "65536" fails the range
    // check and "007" reads as 7.
    if (s.empty() || s.size() > 5) return false;
    uint32_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + uint32_t(c - '0');
    }
    if (v > 0xFFFF) return false;
    out = uint16_t(v);
    return true;
}

class Parser {
public:
    Parser(const std::string& sourceFile, std::vector<Topic>& into) : file(sourceFile), topics(into) {}

    void line(int number, std::string_view raw) {
        lineNo = number;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        // Comments and directives are recognised only in the first column.
        if (!raw.empty() && raw[0] == ';') return;
        if (!raw.empty() && raw[0] == '.') return directive(raw);
        if (isBlank(raw)) {
            endParagraph();
            // Blanks before a topic's first paragraph are not counted, and counted ones become
            // empty paragraphs only when a later paragraph opens, so blanks at a topic's start and
            // end are dropped; two blank lines between two paragraphs become two empty paragraphs.
            if (topic() && !topic()->paragraphs.empty()) ++pendingBlanks;
            return;
        }
        if (!topic()) fail("text outside a topic; start one with '.topic N'");
        std::string text;
        std::string why;
        if (!utf8ToCp437(trimRight(raw), text, why)) fail(why);
        // The line is not blank, so text is non-empty here; a line starting with a blank is kept
        // verbatim, any other is wrapped.
        const bool wrap = text[0] != ' ';
        // Switching between wrapped and verbatim lines starts a new paragraph even without a blank
        // line.
        if (open && open->wrap != wrap) endParagraph();
        if (!open) {
            for (; pendingBlanks > 0; --pendingBlanks) topic()->paragraphs.push_back({false, ""});
            topic()->paragraphs.push_back({wrap, ""});
            open = &topic()->paragraphs.back();
        } else {
            // Wrapped lines are joined with one blank, verbatim lines with a line end.
            append(wrap ? " " : "\n");
        }
        addText(text);
    }

    void finish() { endParagraph(); }

private:
    // Being [[noreturn]] lets callers carry on as if the check had passed.
    [[noreturn]] void fail(const std::string& message) { throw SourceError(file, lineNo, message); }

    // Null until this source's first '.topic'; after that always the last topic in the vector.
    Topic* topic() { return inTopic ? &topics.back() : nullptr; }

    void directive(std::string_view raw) {
        std::string_view s = trimRight(raw);
        constexpr std::string_view keyword = ".topic";
        // The keyword must be followed by a blank or nothing, so '.topics 3' is reported as the
        // unknown directive '.topics'.
        if (s.substr(0, keyword.size()) != keyword || (s.size() > keyword.size() && s[keyword.size()] != ' '))
            fail("unknown directive '" + std::string(s.substr(0, s.find(' '))) + "'");
        std::string_view arg = s.substr(keyword.size());
        arg.remove_prefix(std::min(arg.find_first_not_of(' '), arg.size()));
        uint16_t context;
        if (!parseContext(arg, context)) fail("'.topic' needs a help context from 0 to 65535");
        // Closed before the push_back, which may move the topics and with them the paragraph open
        // points to.
        endParagraph();
        Topic t;
        t.context = context;
        t.file = file;
        t.line = lineNo;
        topics.push_back(std::move(t));
        inTopic = true;
        pendingBlanks = 0;
    }

    void endParagraph() { open = nullptr; }

    // Sums every paragraph of the current topic, the open one included: the position the next
    // appended byte takes in the topic's text.
    uint32_t topicOffset() const {
        uint32_t n = 0;
        for (const Paragraph& p : topics.back().paragraphs) n += uint32_t(p.text.size());
        return n;
    }

    void append(std::string_view s) {
        // Checked before growing, so a paragraph never exceeds the 16-bit length.
        if (open->text.size() + s.size() > maxParagraph) fail("paragraph longer than 65535 bytes");
        open->text += s;
    }

    // Adds a converted line, turning {text:N} into cross references.
    void addText(const std::string& s) {
        std::string plain;
        for (size_t i = 0; i < s.size(); ++i) {
            const char c = s[i];
            if ((c == '{' || c == '}') && i + 1 < s.size() && s[i + 1] == c) {
                plain += c;
                ++i;
            } else if (c == '}') {
                fail("a '}' outside a cross reference; write '}}' for a brace");
            } else if (c == '{') {
                // The next brace after '{' must be '}', so a nested '{' is an error rather than
                // text.
                const size_t close = s.find_first_of("{}", i + 1);
                if (close == std::string::npos || s[close] != '}')
                    fail("a cross reference without its '}'; write '{{' for a brace");
                const std::string_view inner = std::string_view(s).substr(i + 1, close - i - 1);
                // The last colon splits text from context, so the shown text may hold colons:
                // {a:b:7} shows 'a:b' and refers to 7.
                const size_t colon = inner.rfind(':');
                CrossRef ref;
                if (colon == std::string_view::npos || !parseContext(inner.substr(colon + 1), ref.context))
                    fail("a cross reference needs the form {text:N}, N a help context from 0 to 65535");
                const std::string_view shown = inner.substr(0, colon);
                if (shown.empty()) fail("a cross reference without text");
                // The plain text before the reference goes in first so topicOffset counts it; a
                // topic's first line 'See {Keys:6}.' gives offset 4, length 4, context 6.
                append(plain);
                plain.clear();
                ref.offset = topicOffset();
                ref.length = uint16_t(shown.size());
                ref.line = lineNo;
                append(shown);
                topics.back().refs.push_back(ref);
                i = close;
            } else {
                plain += c;
            }
        }
        append(plain);
    }

    const std::string& file;
    std::vector<Topic>& topics;
    int lineNo = 0;
    bool inTopic = false;
    // Points into the current topic's paragraphs; reset by endParagraph before anything that could
    // move them.
    Paragraph* open = nullptr;
    int pendingBlanks = 0;
};

}  // namespace

void parseSource(const std::string& fileName, std::string_view content, std::vector<Topic>& topics) {
    // A leading UTF-8 byte order mark is skipped so it does not reach the first line.
    if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
    Parser parser(fileName, topics);
    int number = 1;
    while (!content.empty()) {
        const size_t end = content.find('\n');
        // Lines are numbered from 1; a final line without '\n' is still parsed, and a final '\n'
        // adds no empty line.
        parser.line(number++, content.substr(0, end));
        if (end == std::string_view::npos) break;
        content.remove_prefix(end + 1);
    }
    parser.finish();
}

}  // namespace helpcomp
