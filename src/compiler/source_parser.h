#pragma once
// The compile command's parser object: a character scanner over the loaded
// source (comments, blanks, line ends, identifiers) and, above it, the one
// statement form "namespace <pascal|dbase> module <name> ;", repeated.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <win32/crt.h>

namespace vintor {

// Position counters of the scanner, carried by every parser error and by the
// directory errors. sourceLine is 1 plus the line ends counted so far;
// sourceColumn is the column the next character of the line will have;
// commentDepth is 1 while a "(*" comment is open.
extern std::int32_t sourceLine;
extern std::int32_t sourceColumn;
extern std::int32_t commentDepth;

class SourceParser {
public:
    SourceParser();
    SourceParser(const SourceParser&) = delete;
    SourceParser& operator=(const SourceParser&) = delete;

    // Scanner. Character results are the byte read, sign-extended (bytes
    // 0x80 to 0xFF are negative), or 0 at the end of the text.
    std::int16_t nextChar();
    std::int16_t prevChar();
    std::int16_t readIdentTail();
    std::int16_t nextToken();
    std::int16_t skipSlashComment();
    std::int16_t scanBraceBlock();

    // Statement level.
    void parseStatements();
    void parseNamespace();
    void parseModule();

    std::vector<std::string> keywords;   // reserved words; nothing consults them
    crt::ifstream input;                 // the source file, read in text mode
    std::ofstream output;                // never opened
    std::int32_t opened = 0;
    std::int32_t size = 0;
    std::int16_t current = 0;
    std::string token;
    std::string source;                  // the whole source as read
    std::int32_t pos = -1;               // index of the character read last
    std::int32_t braceDepth = 0;

private:
    std::int16_t charAt(std::int32_t index) const;
    // token := c, then the rest of the identifier.
    void readIdentifier(std::int16_t c);
};

// Character classes, on the sign-extended value of a byte.
constexpr bool isIdentStart(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
constexpr bool isIdentTail(int c) { return isIdentStart(c) || (c >= '0' && c <= '9'); }
constexpr bool isBlank(int c) { return c == ' ' || c == '\t'; }
constexpr bool isLineEnd(int c) { return c == '\n' || c == '\r'; }

// sourceLine += 1, sourceColumn := 1.
void countLineEnd();

} // namespace vintor
