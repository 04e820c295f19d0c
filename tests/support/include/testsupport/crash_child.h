#pragma once
// Programs that end in a fault, run in a working folder of their own as the
// crash reports expect the program's: named ./vintor64.exe, beside the
// catalog of the run folder and the system's addr2line as ./addr2line.exe.
#include <string>
#include <vector>

#include "testsupport/scratch_directory.h"

namespace vintor::test {

// A private working folder with the catalog of the run folder and, given a
// program, the system's addr2line as ./addr2line.exe and the program as
// ./vintor64.exe, all as symbolic links. Removed at the end.
class CrashDirectory {
public:
    explicit CrashDirectory(const std::string& program = "");

    const std::filesystem::path& path() const { return scratch.path(); }

private:
    ScratchDirectory scratch{"vintor-crash"};
};

// What a run of the program wrote and its wait status.
struct ChildRun {
    std::string out;
    std::string err;
    int status = 0;
};

// Runs ./vintor64.exe with the one argument in the folder, with the
// sanitizers leaving the fault signals and the alternate stack to the
// program; a child that hangs ends after a minute.
ChildRun runChild(const CrashDirectory& directory, const char* argument);

// The text's lines, without their line ends.
std::vector<std::string> linesOf(const std::string& text);

} // namespace vintor::test
