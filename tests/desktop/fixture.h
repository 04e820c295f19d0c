#pragma once
// The desktop on an 80x25 headless screen (see testsupport/desktop_fixture.h),
// started in SetUp with a default program path unless a test asks otherwise.
#include <testsupport/desktop_fixture.h>
#include <testsupport/desktop_views.h>
#include <testsupport/screen_text.h>

#include "shared/globals.h"

namespace vintor::test {

class DesktopTest : public HeadlessDesktopTest {
protected:
    DesktopTest() : HeadlessDesktopTest(80, 25) {}
    void SetUp() override;
    void TearDown() override;

    void start(const ArgumentList& arguments = {"C:\\tools\\vintor64.exe"});

    bool startInSetUp = true;
};

} // namespace vintor::test
