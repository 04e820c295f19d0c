#pragma once
// The data record of the new-project dialog. The framework's data transfer
// writes the controls' data one behind the other in insertion order, so the
// fields follow that order without gaps.
#include <cstdint>

namespace vintor {

struct NewProjectData {
    char path[128];          // the path input, zero-terminated
    std::uint16_t language;  // 0 Pascal, 1 C/C++, 2 dBase, 3 Fortran, 4 Prolog, 5 Assembler
    std::uint16_t target;    // 0 PE-Exe 32-Bit, 1 DOS-Exe 16-Bit, 2 DOS-Com 16-Bit
    std::uint16_t options;   // bit 0 gdwarf, bit 1 binary
};

static_assert(sizeof(NewProjectData) == 134, "the controls' data is 128 + 2 + 2 + 2 bytes");

} // namespace vintor
