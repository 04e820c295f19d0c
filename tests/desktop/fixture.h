#pragma once
// A desktop on a headless screen, in a scratch directory of its own that
// holds test catalogs (message n reads "E<n>" in English, "D<n>" in German)
// and the program's help file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tui/tv.h>

#include "desktop/console_application.h"
#include "startup/globals.h"

namespace vintor::test {

// Writes a catalog file in the program's format with the given texts.
void writeCatalog(const std::string& fileName, const std::vector<std::string>& texts);

// A fresh directory that is the current one for the object's life.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::string& path() const { return dir; }

private:
    std::string dir;
    std::string previous;
};

// Disposes of an application with everything on its desktop. The clock is
// the application's own to delete, so it leaves the view tree first.
void disposeApplication(ConsoleApplication* application);

// The views on the desktop, front to back, without the background.
std::vector<TView*> desktopWindows();

// The first screen row that holds text, or -1.
int rowWith(const THeadless& screen, const std::string& text);

template <class T>
T* findSubview(TGroup* group) {
    TView* p = group->first();
    if (!p)
        return nullptr;
    do {
        if (auto* t = dynamic_cast<T*>(p))
            return t;
        p = p->next;
    } while (p != group->first());
    return nullptr;
}

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the application (the fixture's SetUp starts one with a default
    // program path unless startInSetUp is false).
    void start(const ArgumentList& arguments = {"C:\\tools\\vintor64.exe"});
    void stop();

    bool startInSetUp = true;
    ScratchDirectory scratch;
    THeadless screen{80, 25};
    ConsoleApplication* app = nullptr;
};

} // namespace vintor::test
