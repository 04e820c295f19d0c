// The character level of the parser: reading and stepping back, identifiers,
// and skipping blanks, line ends and the four comment forms.
//
// The scanner keeps some long-standing quirks that sources rely on: the
// character after a "*" inside a comment is consumed unexamined (so "**)"
// does not close a "(*" comment), the character after "(" is consumed when
// it is not "*", and every character of a brace comment raises braceDepth,
// which stray "}" characters outside comments then use up.
#include "source_parser.h"

#include <tui/msgbox.h>

#include "shared/exceptions.h"
#include "shared/message_catalog.h"

namespace vintor {

std::int32_t sourceLine = 1;
std::int32_t sourceColumn = 1;
std::int32_t commentDepth = 0;

void countLineEnd() {
    sourceLine += 1;
    sourceColumn = 1;
}

SourceParser::SourceParser()
    : keywords{"define", "endif",    "unit",   "library",  "program", "module",    "import",
               "interface", "implementation", "namespace", "var", "const", "begin", "end",
               "exit",   "result",   "procedure", "function", "for",   "while",     "repeat",
               "until",  "dostring", "integer", "char",     "byte",    "mod",       "div",
               "abs",    "sin",      "cos",    "tan",      "if",      "else",      "case",
               "break"} {
    sourceLine = 1;
    sourceColumn = 1;
    commentDepth = 0;
}

// Index -1 (before the text) and the end marker at `size` both read as 0;
// nothing outside the text is ever touched.
std::int16_t SourceParser::charAt(std::int32_t index) const {
    if (index < 0 || index >= size || static_cast<std::size_t>(index) >= source.size())
        return 0;
    return static_cast<std::int16_t>(static_cast<signed char>(source[static_cast<std::size_t>(index)]));
}

std::int16_t SourceParser::nextChar() {
    if (pos == size)
        return 0;
    pos += 1;
    current = charAt(pos);
    sourceColumn += 1;
    return current;
}

std::int16_t SourceParser::prevChar() {
    if (pos == 1) {
        pos = 0;
        sourceColumn = 1;
    } else {
        pos -= 1;
        if (sourceColumn != 1)
            sourceColumn -= 1;
    }
    current = charAt(pos);
    return current;
}

std::int16_t SourceParser::readIdentTail() {
    for (;;) {
        if (pos == size)
            return current;
        std::int16_t c = nextChar();
        if (isBlank(c))
            return c;
        if (isLineEnd(c)) {
            countLineEnd();
            return c;
        }
        if (!isIdentTail(c))
            return prevChar();   // c is read again by the next operation
        token += static_cast<char>(c);
    }
}

std::int16_t SourceParser::nextToken() {
    for (;;) {
        if (pos == size)
            return current;
        std::int16_t c = nextChar();
        if (c >= 0 && c <= 8)
            return c;
        if (isLineEnd(c)) {
            countLineEnd();
            continue;
        }
        if (isBlank(c))
            continue;
        switch (c) {
        case '(':
            if (nextChar() != '*')
                continue;   // "(" and the character after it are skipped
            // A "(*" comment; it does not nest. Left open at the end of the
            // text it keeps commentDepth raised for the compile command.
            commentDepth += 1;
            for (;;) {
                if (pos == size)
                    return current;
                std::int16_t d = nextChar();
                if (isLineEnd(d)) {
                    countLineEnd();
                } else if (d == '*') {
                    if (pos == size)
                        return current;
                    if (nextChar() == ')') {
                        commentDepth -= 1;
                        break;
                    }
                }
            }
            continue;
        case '/':
            prevChar();
            return skipSlashComment();
        case '{':
            prevChar();
            return scanBraceBlock();
        case '}':
            if (braceDepth > 0) {
                braceDepth -= 1;
                continue;
            }
            throw VN_Exception_ParserError(getMessage(msgNoOpenBrace), sourceLine, sourceColumn);
        default:
            if (isIdentStart(c))
                token.assign(1, static_cast<char>(c));
            return c;
        }
    }
}

std::int16_t SourceParser::skipSlashComment() {
    for (;;) {
        if (pos == size)
            return 0;
        std::int16_t c = nextChar();
        if (isBlank(c))
            continue;
        if (isLineEnd(c)) {
            countLineEnd();
            continue;
        }
        if (c != '/')
            return c;
        std::int16_t d = nextChar();
        if (d == '/') {
            for (;;) {
                if (pos == size)
                    return 0;
                if (isLineEnd(nextChar())) {
                    countLineEnd();
                    break;
                }
            }
        } else if (d == '*') {
            for (;;) {
                if (pos == size)
                    return 0;
                std::int16_t e = nextChar();
                if (isLineEnd(e)) {
                    countLineEnd();
                } else if (e == '*') {
                    if (pos == size)
                        return 0;
                    if (nextChar() == '/')
                        break;
                }
            }
        } else {
            throw VN_Exception_ParserError(getMessage(msgNotSupported), sourceLine, sourceColumn);
        }
    }
}

std::int16_t SourceParser::scanBraceBlock() {
    nextChar();   // the "{"
    for (;;) {
        if (pos == size)
            return 0;
        braceDepth += 1;
        std::int16_t c = nextChar();
        if (pos == size)
            return 0;   // an open brace comment at the end: no box, no error
        if (isLineEnd(c)) {
            countLineEnd();
        } else if (c == '}') {
            messageBox("zuzzuu", mfWarning | mfOKButton);
            return nextChar();   // consumed, not examined
        } else if (c == '$') {
            // A directive, "{$name ...": it selects nothing and has no
            // effect. The scan stops here without the box; the name (letters,
            // digits, "_", each counted like any comment character) goes into
            // token, and the character after it is read and returned
            // unexamined, as the one after a closing "}" is. nextChar stops at
            // the end marker, so nothing past the text is read.
            token.clear();
            for (;;) {
                std::int16_t d = nextChar();
                if (!isIdentTail(d))
                    return d;
                braceDepth += 1;
                token += static_cast<char>(d);
            }
        }
    }
}

} // namespace vintor
