#include "fixture.h"

namespace vintor::test {

void DesktopTest::SetUp() {
    if (startInSetUp)
        start();
}

void DesktopTest::start(const ArgumentList& arguments) { DesktopFixture::start(arguments); }

void DesktopTest::TearDown() { stop(); }

} // namespace vintor::test
