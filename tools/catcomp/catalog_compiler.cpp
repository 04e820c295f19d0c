/*
 * Compiles a message catalog source into its binary form. compile splits the source into lines and
 * hands each to parseLine. parseLine turns a line into nothing, an entry or an error, with
 * readQuoted resolving escapes and turning UTF-8 into Latin-1. orderError then checks that entry
 * numbers run 0, 1, 2 and so on without gaps. Errors are collected rather than stopping at the
 * first, and encode lays out the file only when none was found.
 */
#include "catalog_compiler.h"

#include <cstddef>

#include "win32/utf8.h"

namespace catcomp {

namespace {

constexpr std::uint32_t magic = 0x0134B109;
// Counted in Latin-1 bytes after escapes are resolved; the error text in parseLine spells out 255,
// so both change together.
constexpr std::size_t maximumLength = 255;

// Writes the value least significant byte first, four bytes whatever the host order: 0x0A0B0C0D
// appends 0D 0C 0B 0A.
void putU32(std::string& out, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

// One source line read: nothing (blank or comment), an entry, or what is wrong with it.
struct Line {
    // True only for a well-formed numbered line; false with an empty error means a blank or
    // comment line.
    bool entry = false;
    std::uint64_t number = 0;
    std::string text;    // Latin-1
    std::string error;   // empty when the line is well formed
};

Line failed(std::string what) {
    Line l;
    l.error = std::move(what);
    return l;
}

// The quoted text from line[i] (the opening quote) on, into text; i ends past
// the closing quote. The error, or empty.
std::string readQuoted(std::string_view line, std::size_t& i, std::string& text) {
    // Starts one past the opening quote; each pass consumes an escape pair or one whole UTF-8
    // sequence, so i always lands on a character boundary.
    for (++i; i < line.size();) {
        char c = line[i];
        if (c == '"') {
            ++i;
            return {};
        }
        if (c == '\\') {
            // A backslash at the very end of the line reads as '\0' and so falls to the
            // unknown-escape error.
            char next = i + 1 < line.size() ? line[i + 1] : '\0';
            if (next == '"' || next == '\\')
                text += next;
            else if (next == 'n')
                text += '\n';
            else
                return "unknown escape in the text";
            i += 2;
            continue;
        }
        // Other characters are decoded and stored as the single Latin-1 byte of the same code
        // point, e.g. é (C3 A9) becomes E9; anything above U+00FF is refused.
        const win32::Utf8Char u = win32::decodeUtf8(line.substr(i));
        const char32_t code = u.codePoint;
        if (u.status != win32::Utf8Char::valid) return "the text is not valid UTF-8";
        if (code > 0xFF) return "a character of the text has no Latin-1 form";
        // Refused because encode ends each stored text with a zero byte.
        if (code == 0) return "a text cannot hold a zero byte";
        text += static_cast<char>(code);
        i += u.length;
    }
    // Reached only when the line ends inside the quotes.
    return "the text has no closing quote";
}

// A line without its line end: number, blank(s), quoted text, nothing after.
Line parseLine(std::string_view line) {
    Line l;
    // Only a '#' as the first non-blank character makes a comment; blanks before the number are
    // allowed.
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos || line[i] == '#') return l;

    std::size_t digits = 0;
    // At most 10 digits are read, so the value (at most 9999999999) fits in 64 bits; an 11th digit
    // is not a blank and fails the check below.
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && digits < 10; ++i, ++digits)
        l.number = l.number * 10 + static_cast<unsigned>(line[i] - '0');
    if (digits == 0 || i >= line.size() || (line[i] != ' ' && line[i] != '\t'))
        return failed("expected a message number, a blank and a quoted text");
    i = line.find_first_not_of(" \t", i);
    if (i == std::string_view::npos || line[i] != '"') return failed("expected a quoted text after the number");

    std::string error = readQuoted(line, i, l.text);
    if (!error.empty()) return failed(std::move(error));
    // Trailing blanks are allowed after the closing quote, anything else is not.
    if (line.find_first_not_of(" \t", i) != std::string_view::npos)
        return failed("unexpected characters after the text");
    if (l.text.size() > maximumLength)
        return failed("the text is " + std::to_string(l.text.size()) + " bytes long; at most 255 fit");
    l.entry = true;
    return l;
}

// Entry `number` read after `count` entries: out of order, a gap, or (empty) next.
std::string orderError(std::uint64_t number, std::size_t count) {
    // After 3 entries (0 to 2) the expected number is 3: 2 is a duplicate or out of order, 3 is
    // accepted, and 6 gives "message 3 to 5 missing before message 6".
    if (number < count) return "message " + std::to_string(number) + " is given twice or out of order";
    if (number > count) {
        std::string missing = std::to_string(count);
        if (number > count + 1) missing += " to " + std::to_string(number - 1);
        return "message " + missing + " missing before message " + std::to_string(number);
    }
    return {};
}

} // namespace

std::string encode(const std::vector<std::string>& texts) {
    std::string out;
    putU32(out, magic);
    out += '\0';   // spare byte
    putU32(out, static_cast<std::uint32_t>(texts.size()));
    for (const std::string& text : texts) putU32(out, static_cast<std::uint32_t>(text.size()));
    // The second table: each entry's offset in the file (the reader ignores it).
    std::uint32_t offset = static_cast<std::uint32_t>(9 + 8 * texts.size());
    for (const std::string& text : texts) {
        putU32(out, offset);
        offset += static_cast<std::uint32_t>(text.size() + 1);
    }
    for (const std::string& text : texts) {
        out += text;
        out += '\0';   // separator
    }
    return out;
}

Result compile(std::string_view source, const std::string& sourceName, std::uint32_t minimumCount) {
    Result result;
    std::vector<std::string> texts;
    std::size_t lineNumber = 0;
    // Captures lineNumber by reference, so each error carries the line being parsed at the time.
    auto error = [&](const std::string& what) {
        result.errors.push_back(sourceName + ":" + std::to_string(lineNumber) + ": " + what);
    };

    // The loop stops when start reaches the end, so a final line end adds no empty line while a
    // last line without one is still read.
    for (std::size_t start = 0; start < source.size();) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        std::string_view text = source.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // The CR of a CR LF line end is dropped so such sources parse like LF ones.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);

        Line line = parseLine(text);
        if (!line.error.empty()) {
            error(line.error);
            // Parsing goes on past a faulty line so one run reports every faulty line.
            continue;
        }
        if (!line.entry) continue;
        std::string order = orderError(line.number, texts.size());
        // A rejected entry is not stored, so later numbers are still checked against the count of
        // accepted entries.
        if (!order.empty()) {
            error(order);
            continue;
        }
        texts.push_back(std::move(line.text));
    }

    // Checked only when nothing else failed, and reported against the last line read; minimumCount
    // 3 with one entry gives "messages 1 to 2 are missing".
    if (result.errors.empty() && texts.size() < minimumCount) {
        std::string missing = texts.size() + 1 == minimumCount
                                  ? "message " + std::to_string(texts.size()) + " is missing"
                                  : "messages " + std::to_string(texts.size()) + " to " +
                                        std::to_string(minimumCount - 1) + " are missing";
        result.errors.push_back(sourceName + ":" + std::to_string(lineNumber) + ": " + missing);
    }
    // On any error binary stays empty.
    if (result.errors.empty()) result.binary = encode(texts);
    return result;
}

} // namespace catcomp
