#include "desktop/help_window.h"

namespace vintor {

const char helpFileName[] = "vintor64.hlp";

THelpWindow* newHelpWindow(ushort context) {
    auto* stream = new fpstream(helpFileName, std::ios::in | std::ios::binary);
    return new THelpWindow(new THelpFile(*stream), context);
}

} // namespace vintor
