#include "options.h"

#include "shared/exceptions.h"
#include "shared/message_catalog.h"

namespace vintor {

namespace {

// Command-line errors are shown only in the Win32 "Exception" box, so their
// texts are taken in its code page.
[[noreturn]] void optionError(MessageNumber number) {
    throw VN_Exception_CommandLine(getAnsiMessage(number), 1, 1);
}

} // namespace

CommandLineOptions readOptions(const ArgumentList& arguments, const ArgumentList& fileNames) {
    CommandLineOptions options;
    for (std::size_t n = 1; n < arguments.size(); ++n) {
        const std::string& element = arguments[n];
        // The option letters are ASCII, the same two bytes in both forms.
        const std::string& fileName = n < fileNames.size() ? fileNames[n] : element;
        // An empty element and "-" alone name no option at all: reported as
        // a bad option rather than ending the program silently with success.
        if (element.size() < 2 || element[0] != '-') optionError(msgBadOption);
        switch (element[1]) {
        case 'l':
            // Characters after the language letter are ignored.
            if (element.size() > 2 && element[2] == 'd')
                uiLanguage = 2;
            else if (element.size() > 2 && element[2] == 'e')
                uiLanguage = 1;
            else
                optionError(msgBadLanguage);
            break;
        case 'o':
            if (options.outputSeen) optionError(msgOutputTwice);
            options.outputName += element.substr(2);
            options.outputFileName += fileName.substr(2);
            options.outputSeen = true;
            break;
        case 'i':
            options.inputNames.push_back(element.substr(2));
            options.inputFileNames.push_back(fileName.substr(2));
            break;
        default:
            optionError(msgBadOption);
        }
    }
    if (options.outputName.empty()) optionError(msgNoOutput);
    return options;
}

InputFileType classifyInputFile(const std::string& fileName) {
    std::size_t dot = fileName.rfind('.');
    std::string extension = dot == std::string::npos ? fileName : fileName.substr(dot + 1);
    static const struct {
        const char* extension;
        InputFileType type;
    } types[] = {{"exe", ftExe}, {"asm", ftAsm}, {"for", ftFor}, {"pl", ftPl},
                 {"pas", ftPas}, {"cc", ftCc},   {"prg", ftPrg}};
    for (const auto& entry : types)
        if (extension == entry.extension) return entry.type;
    optionError(msgUnknownFileType);
}

} // namespace vintor
