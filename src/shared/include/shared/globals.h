#pragma once
// Process-wide values of the start-up subsystem.
#include <cstdint>
#include <string>
#include <vector>

namespace vintor {

using ArgumentList = std::vector<std::string>;

extern ArgumentList argumentList;   // element 0 is the program path
// The same arguments as the file system names them (UTF-8), element by
// element: argumentList holds the characters shown (each UTF-16 unit cut to
// its low byte), these the names that are opened. Filled by the entry.
extern ArgumentList argumentFileNames;
extern std::uint8_t uiLanguage;     // 1 English (default), 2 German
extern std::uint8_t helpLanguage;   // copy of uiLanguage taken before each desktop run

enum InputFileType : int {
    ftExe = 2,
    ftAsm = 3,
    ftFor = 4,
    ftPl = 5,
    ftPas = 6,
    ftCc = 7,
    ftPrg = 8,
};

} // namespace vintor
