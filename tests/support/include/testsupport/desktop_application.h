#pragma once
// The framework's application with a desktop and nothing else on a screen,
// unless a status line is asked for.
#include <tui/tv.h>

namespace vintor::test {

struct DesktopApplication : TApplication {
    DesktopApplication() : TProgInit(nullptr, nullptr, &TProgram::initDeskTop) {}
    explicit DesktopApplication(TStatusLine* (*makeStatusLine)(TRect))
        : TProgInit(makeStatusLine, nullptr, &TProgram::initDeskTop) {}
};

} // namespace vintor::test
