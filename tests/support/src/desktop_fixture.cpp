/*
 * Writes the fixture's catalogs and help into the scratch folder, and builds and disposes of the
 * console application around each test.
 */
#include "testsupport/desktop_fixture.h"

#include <filesystem>

#include "desktop/clock_view.h"
#include "shared/globals.h"
#include "shared/messages.h"
#include "testsupport/catalog_writer.h"

namespace vintor::test {

std::string messageText(unsigned number) { return "E" + std::to_string(number); }

void disposeApplication(ConsoleApplication* application) {
    if (!application)
        return;
    application->remove(application->clock);
    TObject::destroy(application);
}

// The scratch and inScratch members are made first and have made the scratch folder current, so
// these relative names land inside it; the help file is copied only when the run folder has one.
HeadlessDesktopTest::HeadlessDesktopTest(int width, int height) : screen(width, height) {
    writeCatalog("locale.eng", numberedTexts("E", messageCount));
    writeCatalog("locale.deu", numberedTexts("D", messageCount));
    const std::filesystem::path help = std::filesystem::path(VINTOR_RUN_DIR) / "vintor64.hlp";
    if (std::filesystem::exists(help))
        std::filesystem::copy_file(help, "vintor64.hlp");
    uiLanguage = 1;
    helpLanguage = 1;
}

HeadlessDesktopTest::~HeadlessDesktopTest() { stop(); }

void HeadlessDesktopTest::start(const ArgumentList& arguments) {
    app = new ConsoleApplication(arguments);
    screen.pump();
}

// Setting app back to null makes a later call, such as the destructor's, do nothing.
void HeadlessDesktopTest::stop() {
    disposeApplication(app);
    app = nullptr;
}

} // namespace vintor::test
