/*
 * Builds help windows on the one help file. openHelpOnce keeps the owner's flag set while the
 * window is inserted, so a nested help command opens no second window.
 */
#include "desktop/help_window.h"

namespace vintor {

const char helpFileName[] = "vintor64.hlp";

THelpWindow* newHelpWindow(ushort context) {
    auto* stream = new fpstream(helpFileName, std::ios::in | std::ios::binary);
    return new THelpWindow(new THelpFile(*stream), context);
}

bool openHelpOnce(unsigned char& busy, const std::function<ushort()>& context) {
    if (busy)
        return false;
    busy = 1;
    TProgram::deskTop->insert(newHelpWindow(context()));
    busy = 0;
    return true;
}

} // namespace vintor
