// Builds without the terminal driver have no terminal: an application needs
// a driver installed with TScreen::setDriver (the headless one in tests).
#include "tui/driver.h"

TDisplayDriver* createTerminalDriver() { return nullptr; }
