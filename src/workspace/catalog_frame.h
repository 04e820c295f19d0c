#pragma once
// The view behind the catalog's controls: the six panel titles and the
// double-line grid that separates the panels.
#include "desktop/console_application.h"

namespace vintor {

class ConsoleApplication::VN_dBaseFrame : public TView {
public:
    explicit VN_dBaseFrame(const TRect& bounds);
    ~VN_dBaseFrame() override;
    void draw() override;

    // count copies of the character ch from (x, y), across the view or, with
    // vertical, down it, in the BIOS attribute held by attr's low byte.
    void drawRun(short x, short y, char ch, unsigned short attr, unsigned short count, bool vertical);
};

} // namespace vintor
