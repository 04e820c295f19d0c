#pragma once
// The clock at the right end of the menu bar's row: hh:mm:ss, redrawn only
// when the second changes.
#include "desktop/console_application.h"

namespace vintor {

class ConsoleApplication::TClockView : public TView {
public:
    explicit TClockView(const TRect& bounds);
    ~TClockView() override;
    void draw() override;
    // Takes the local time and redraws the view when its text changed.
    virtual void update();

    char drawnTime[9];
    char currentTime[9];
};

} // namespace vintor
