#pragma once
// The command-line options -l, -o and -i, each one argument with its value
// written directly behind the letter, and the input file's type.
#include <string>
#include <vector>

#include "shared/globals.h"

namespace vintor {

struct CommandLineOptions {
    std::string outputName;
    bool outputSeen = false;
    std::vector<std::string> inputNames;
    // The same names as the file system names them.
    std::string outputFileName;
    std::vector<std::string> inputFileNames;
};

// Reads elements 1, 2, ... of `arguments` in order; `-l` sets uiLanguage at
// once, so the language chosen before an error is the one of its box. The
// first error, and a missing output name after all were read, throws
// VN_Exception_CommandLine with the catalog text, in the code page 1252 of
// the "Exception" box that shows it.
// `fileNames` holds the same arguments as the file system names them
// (argumentFileNames); the names are taken from both.
CommandLineOptions readOptions(const ArgumentList& arguments, const ArgumentList& fileNames);

// The type of an input file by the text after its last "." (the whole name
// without one), compared case-sensitively; any other is an option error.
InputFileType classifyInputFile(const std::string& fileName);

} // namespace vintor
