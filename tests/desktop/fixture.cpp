#include "fixture.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "desktop/clock_view.h"
#include "startup/messages.h"

namespace vintor::test {

namespace {

void put32(std::ofstream& out, std::uint32_t value) {
    const char bytes[4] = {char(value & 0xFF), char((value >> 8) & 0xFF), char((value >> 16) & 0xFF),
                           char((value >> 24) & 0xFF)};
    out.write(bytes, 4);
}

std::vector<std::string> numberedTexts(const char* prefix) {
    std::vector<std::string> texts;
    for (std::uint32_t n = 0; n < messageCount; ++n)
        texts.push_back(prefix + std::to_string(n));
    return texts;
}

} // namespace

void writeCatalog(const std::string& fileName, const std::vector<std::string>& texts) {
    std::ofstream out(fileName, std::ios::binary);
    put32(out, 0x0134B109);
    out.put(0);
    put32(out, std::uint32_t(texts.size()));
    for (const std::string& t : texts)
        put32(out, std::uint32_t(t.size()));
    for (const std::string& t : texts)
        put32(out, std::uint32_t(t.size()));
    for (const std::string& t : texts) {
        out.write(t.data(), std::streamsize(t.size()));
        out.put(0);
    }
    if (!out)
        throw std::runtime_error("cannot write " + fileName);
}

ScratchDirectory::ScratchDirectory() {
    namespace fs = std::filesystem;
    previous = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "vintor-desktop-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    fs::current_path(dir);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
    std::filesystem::remove_all(dir, ignored);
}

void disposeApplication(ConsoleApplication* application) {
    if (!application)
        return;
    application->remove(application->clock);
    TObject::destroy(application);
}

std::vector<TView*> desktopWindows() {
    std::vector<TView*> views;
    TGroup* desk = TProgram::deskTop;
    TView* p = desk->first();
    do {
        if (p != desk->last)   // the background, inserted first
            views.push_back(p);
        p = p->next;
    } while (p != desk->first());
    return views;
}

int rowWith(const THeadless& screen, const std::string& text) {
    for (int y = 0; y < screen.height(); ++y)
        if (screen.row(y).find(text) != std::string::npos)
            return y;
    return -1;
}

void DesktopTest::SetUp() {
    writeCatalog("locale.eng", numberedTexts("E"));
    writeCatalog("locale.deu", numberedTexts("D"));
    const std::string help = std::string(VINTOR_RUN_DIR) + "/vintor64.hlp";
    if (std::filesystem::exists(help))
        std::filesystem::copy_file(help, "vintor64.hlp");
    uiLanguage = 1;
    helpLanguage = 1;
    if (startInSetUp)
        start();
}

void DesktopTest::start(const ArgumentList& arguments) {
    app = new ConsoleApplication(arguments);
    screen.pump();
}

void DesktopTest::stop() {
    disposeApplication(app);
    app = nullptr;
}

void DesktopTest::TearDown() { stop(); }

} // namespace vintor::test
