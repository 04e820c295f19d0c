#pragma once
// Pieces of the command line shared by GetCommandLineW, CommandLineToArgvW
// and the layer's main.
#include <string>
#include <string_view>
#include <vector>

namespace win32::detail {

// UTF-8 to UTF-16 units. A byte that does not belong to a valid sequence
// becomes the unit of the same value (0x80 to 0xFF), so that its low byte is
// the byte itself.
std::u16string utf8ToUtf16(std::string_view text);

// The line that CommandLineToArgvW splits back into exactly `arguments`.
std::u16string joinCommandLine(const std::vector<std::string>& arguments);

// Where the arguments after the program name begin in `line`.
std::size_t afterProgramName(std::u16string_view line);

} // namespace win32::detail
