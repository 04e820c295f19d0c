// The compile command: the JIT demonstration, then the current source editor
// saved, and its file checked by the statement parser.
#include "compiler/compile_command.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include <tui/tv.h>
#include <win32/file_names.h>

#include "jit_demonstration.h"
#include "source_parser.h"
#include "shared/exceptions.h"
#include "shared/message_catalog.h"

namespace vintor {

namespace {

// Whichever way the command ends, the demonstration's objects go with it.
struct JitRelease {
    JitRelease() = default;
    JitRelease(const JitRelease&) = delete;
    JitRelease& operator=(const JitRelease&) = delete;
    ~JitRelease() { releaseJitDemonstration(); }
};

void showErrorBox(const std::string& text) {
    messageBoxRect(TRect(10, 4, 60, 20), text.c_str(), mfError | mfOKButton);
}

void loadSource(SourceParser& parser, const std::string& sourceFile) {
    // The name as typed on the screen; the file system spells it in UTF-8.
    parser.input.open(win32::fileSystemName(sourceFile));
    if (!parser.input.is_open())
        throw VN_Exception(getMessage(msgSourceNotOpened), sourceLine, sourceColumn);
    // Read whole, a block at a time; the stream's text mode (CR LF as LF, Ctrl-Z as the end) stays.
    std::string text;
    char block[64 << 10];
    while (parser.input.read(block, sizeof block) || parser.input.gcount() > 0)
        text.append(block, static_cast<std::size_t>(parser.input.gcount()));
    // Positions are 32-bit: a text they cannot index is not taken at all.
    if (text.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw VN_Exception(getMessage(msgSourceNotOpened), sourceLine, sourceColumn);
    parser.source = std::move(text);
    parser.opened = 1;
    parser.size = static_cast<std::int32_t>(parser.source.size());
    parser.token.clear();
}

} // namespace

void compileCurrentSource(TEvent& event, TEditWindow* editorWindow, const std::string& sourceFile) {
    JitRelease jitRelease;
    runJitDemonstration();

    if (editorWindow) {
        editorWindow->editor->save();
        editorWindow->draw();
    }

    std::unique_ptr<SourceParser> parser;
    try {
        parser = std::make_unique<SourceParser>();
        sourceLine = 1;
        parser->pos = -1;
        parser->braceDepth = 0;
        sourceColumn = 1;
        commentDepth = 0;
        loadSource(*parser, sourceFile);
        parser->parseStatements();
        if (commentDepth != 0)
            throw VN_Exception_ParserError("comment not terminated.", sourceLine, sourceColumn);
        messageBox(mfWarning | mfOKButton, "Compile: OK\nLines  : %d", static_cast<int>(sourceLine));
    } catch (const VN_Exception_Windows& e) {
        std::ostringstream text;
        text << getMessage(msgCompileSystemError) << '\n'
             << getMessage(msgLineLabel) << e.line << '\n'
             << getMessage(msgTextLabel) << e.what() << '\n';
        showErrorBox(text.str());
    } catch (const VN_Exception_ParserError& e) {
        // e.column is the column after the character read last; the box
        // names that character's own column.
        int shownColumn = e.column == 1 ? 1 : e.column - 1;
        std::ostringstream text;
        text << getMessage(msgParserLineLabel) << e.line << '\n'
             << getMessage(msgColumnLabel) << shownColumn << '\n'
             << getMessage(msgParserErrorLine) << '\n'
             << getMessage(msgTextLabel) << e.what() << '\n';
        showErrorBox(text.str());
    }

    if (TProgram::application)
        TProgram::application->clearEvent(event);
}

} // namespace vintor
