/*
 * SetUp starts the desktop only when startInSetUp holds; TearDown always stops it.
 */
#include "fixture.h"

namespace vintor::test {

void DesktopTest::SetUp() {
    if (startInSetUp)
        start();
}

void DesktopTest::start(const ArgumentList& arguments) { HeadlessDesktopTest::start(arguments); }

void DesktopTest::TearDown() { stop(); }

} // namespace vintor::test
