// The statement level of the parser: "namespace", a source-language word,
// "module", a module name and ";", repeated. The language word's directory is
// made sure of as soon as the word is accepted; each complete statement shows
// its module name.
#include "source_parser.h"

#include <tui/msgbox.h>

#include "namespace_directory.h"
#include "shared/exceptions.h"
#include "shared/message_catalog.h"

namespace vintor {

namespace {

[[noreturn]] void parserError(const std::string& text) {
    throw VN_Exception_ParserError(text, sourceLine, sourceColumn);
}

} // namespace

void SourceParser::readIdentifier(std::int16_t c) {
    token.assign(1, static_cast<char>(c));
    readIdentTail();
}

void SourceParser::parseStatements() {
    for (;;) {
        if (pos == size)
            return;
        std::int16_t c = nextToken();
        // Anything that cannot begin a statement ends the parse quietly.
        if (!isIdentStart(c))
            return;
        readIdentifier(c);
        parseNamespace();
    }
}

void SourceParser::parseNamespace() {
    for (char& ch : token)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    if (token != "namespace")
        parserError("namespace expected");
    std::int16_t c = nextToken();
    if (!isIdentStart(c))
        return;
    readIdentifier(c);
    if (token != "pascal" && token != "dbase")
        parserError("pascal or dbase expected");
    ensureDirectory(token);
    parseModule();
}

void SourceParser::parseModule() {
    std::int16_t c = nextToken();
    if (!isIdentStart(c))
        return;
    readIdentifier(c);
    if (token != "module")
        parserError(getMessage(msgModuleExpected));
    c = nextToken();
    if (!isIdentStart(c))
        return;
    readIdentifier(c);   // the module name stays in token
    for (;;) {
        c = nextToken();
        // Blanks and line ends come back from nextToken only right after a
        // brace comment.
        if (isBlank(c))
            continue;
        if (isLineEnd(c)) {
            countLineEnd();
            continue;
        }
        if (c != ';')
            parserError(getMessage(msgSemicolonExpected));
        messageBox(mfWarning | mfOKButton, "==> %s", token.c_str());
        return;
    }
}

} // namespace vintor
