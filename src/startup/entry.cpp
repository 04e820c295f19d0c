// The process entry: the argument list, the locale and the message domain,
// then the launcher road or the options and the input file, and the handlers
// that decide what the user sees and the exit status.
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <libintl.h>

#include <windows.h>
#include <win32/file_names.h>
#include <win32/regular_file.h>

#include "shared/exceptions.h"
#include "shared/globals.h"
#include "launcher_road.h"
#include "shared/message_catalog.h"
#include "options.h"
#include "run_loop.h"

namespace vintor {

namespace {

void buildArgumentList() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments) return;
    argumentFileNames.clear();
    for (int i = 0; i < count; ++i) {
        std::string argument;
        // No code-page conversion: each UTF-16 unit keeps its low byte.
        for (const WCHAR* unit = arguments[i]; *unit; ++unit) argument += static_cast<char>(*unit & 0xFF);
        argumentList.push_back(std::move(argument));
        argumentFileNames.push_back(win32::fileSystemName(std::u16string_view(arguments[i])));
    }
    LocalFree(arguments);
}

void bindMessageDomain() {
    std::setlocale(LC_ALL, "");
    const char* directory = std::getenv("PWD");
    bindtextdomain(getMessage(msgTextDomain).c_str(), directory);
    textdomain(getMessage(msgTextDomain).c_str());
}

// Only a regular file is an input that opens: a directory opens as a stream
// on POSIX but not on Windows, and a FIFO or a device would wait for a writer
// or never end.
std::unique_ptr<std::filebuf> openInput(const std::string& name) {
    return win32::openRegularFileBuffer(name.c_str(), std::ios::in);
}

int runEntry() {
    buildArgumentList();
    bindMessageDomain();
    if (argumentList.size() <= 1) return runLauncherRoad();

    // The output name is not used further.
    CommandLineOptions options = readOptions(argumentList, argumentFileNames);
    if (options.inputNames.empty()) return 1;

    // Opened under its real name; the box shows the characters of the list.
    const std::string& inputName = options.inputNames.front();
    std::unique_ptr<std::filebuf> input = openInput(options.inputFileNames.front());
    if (!input)
        throw VN_Exception_CommandLine(getAnsiMessage(msgInputNotOpened) + inputName, 1, 1);
    InputFileType type = classifyInputFile(inputName);
    runConsoleApplication(argumentList, type);
    input.reset();
    return 0;
}

// The "Exception" box, a Win32 box: its catalog texts are taken in the box's
// code page 1252, not in the text screen's.
void exceptionBox(const std::string& text) { MessageBoxA(nullptr, text.c_str(), "Exception", MB_OK); }

} // namespace

} // namespace vintor

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace vintor;
    try {
        return runEntry();
    } catch (const VN_Exception_CommandLine& e) {
        exceptionBox(getAnsiMessage(msgCommandLineError) + "\n" + getAnsiMessage(msgTextLabel) + e.what() + "\n");
        return 1;
    } catch (const VN_Exception_ParserError& e) {
        exceptionBox(getAnsiMessage(msgParserLineLabel) + std::to_string(e.line) + "\n" +
                     getAnsiMessage(msgParserErrorLine) + "\n" + getAnsiMessage(msgTextLabel) + e.what() + "\n");
        return 0;
    } catch (const VN_Exception_Application&) {
        std::cout << "eeeeee" << std::endl;
        return 1;
    } catch (const VN_Exception& e) {
        exceptionBox(getAnsiMessage(msgLineLabel) + std::to_string(e.line) + "\n" + getAnsiMessage(msgTextLabel) +
                     e.what() + "\n");
        return 1;
    } catch (...) {
        (void)getMessage(msgUnknownError);   // fetched, as the handler always did, but not shown
        return 0;
    }
}
