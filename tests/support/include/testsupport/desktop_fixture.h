#pragma once
// The program's desktop on a headless screen, in a scratch directory of its
// own that is the current one and holds the program's help file and
// catalogs in which message n reads "E<n>" in English and "D<n>" in German,
// so that a box or an exception names the message it shows. Texts and help
// are in English.
#include <gtest/gtest.h>

#include <string>

#include <tui/tv.h>

#include "desktop/console_application.h"
#include "testsupport/scratch_directory.h"

namespace vintor::test {

// "E<number>": the English text of a message in the fixture's catalogs.
std::string messageText(unsigned number);

// Disposes of an application with everything on its desktop. The clock is
// the application's own to delete, so it leaves the view tree first.
void disposeApplication(ConsoleApplication* application);

class HeadlessDesktopTest : public ::testing::Test {
protected:
    HeadlessDesktopTest(int width, int height);
    ~HeadlessDesktopTest() override;

    // Makes the application with the argument list and lets it draw.
    void start(const ArgumentList& arguments);
    // Disposes of the application, if there is one.
    void stop();

    ScratchDirectory scratch{"vintor-desktop"};
    CurrentDirectory inScratch{scratch.path()};
    THeadless screen;
    ConsoleApplication* app = nullptr;
};

} // namespace vintor::test
