#pragma once
// The text-mode desktop: the one framework application of a desktop run.
// Its views and dialogs are nested classes, each defined in a header of its own.
#include <string>

#include <tui/tv.h>

#include "shared/globals.h"

namespace vintor {

class ConsoleApplication : public TApplication {
public:
    // Desktop gadgets and dialogs (src/desktop).
    class TClockView;
    class TNewProjectDialog;
    class peExeReader;
    class TAsciiChart;
    class TTable;
    class TReport;
    class MyMemoEditor;
    // dBase workspace (src/workspace).
    class VN_dBaseCatalog;
    class VN_dBaseFrame;
    class VN_dBaseNewFile;
    class VN_NewFileInputDialog;

    explicit ConsoleApplication(const ArgumentList& arguments);
    ~ConsoleApplication() override;
    // The desktop command dispatch (desktop_commands.cpp).
    void handleEvent(TEvent& event) override;
    void idle() override;
    void run() override;

    // The factories handed to the framework (menus.cpp): the menu tree on the
    // top row and the status line on the bottom row, texts from the catalog.
    static TMenuBar* initMenuBar(TRect bounds);
    static TStatusLine* initStatusLine(TRect bounds);

    TClockView* clock = nullptr;
    std::string programFileName;
    std::string programDirectory;

private:
    unsigned char helpReentryFlag = 0;
};

// The desktop's first-that predicate: views that Tile and Cascade arrange.
Boolean isTileable(TView* view, void* args);

} // namespace vintor
