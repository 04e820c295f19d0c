// The C run time's entry of a Windows program: records the arguments, calls
// WinMain and returns its result, so that the exit-time destruction runs as
// after a return from WinMain on Windows.
#include <string_view>

#include <win32/kernel32.h>

#include "command_line.h"

int main(int argc, char** argv) {
    win32::setProcessArguments(argc, argv);
    char* line = GetCommandLineA();
    std::u16string_view wide = GetCommandLineW();
    constexpr int showDefault = 10;   // SW_SHOWDEFAULT
    return WinMain(GetModuleHandleA(nullptr), nullptr, line + win32::detail::afterProgramName(wide), showDefault);
}
