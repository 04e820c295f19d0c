// The menu bar and the status line of the desktop. Every text but the "="
// title and the key hints comes from the catalog, looked up once here.
#include <string>

#include "desktop/commands.h"
#include "desktop/console_application.h"
#include "shared/message_catalog.h"

namespace vintor {

// Builds the bar's tree with new. Each '+' after a TSubMenu appends items to that submenu until
// the next TSubMenu starts a sibling, so the indentation below mirrors the nesting.
TMenuBar* ConsoleApplication::initMenuBar(TRect bounds) {
    // One row high: the top edge stays and the bottom edge moves up to it, so bounds of rows 0..25
    // become 0..1.
    bounds.b.y = bounds.a.y + 1;

    // All texts first, so that a missing message leaves nothing half built.
    const std::string asciiChart = getMessage(msgAsciiChart);
    const std::string file = getMessage(msgMenuFile);
    const std::string newProject = getMessage(msgMenuNewProject);
    // The items built from item101, item102, item205 and item206 send the reserved command numbers
    // of commands.h.
    const std::string item101 = getMessage(msgMenuItem101);
    const std::string item102 = getMessage(msgMenuItem102);
    const std::string quit = getMessage(msgMenuQuit);
    const std::string window = getMessage(msgMenuWindow);
    const std::string resize = getMessage(msgMenuResize);
    const std::string next = getMessage(msgMenuNext);
    const std::string previous = getMessage(msgMenuPrevious);
    const std::string close = getMessage(msgMenuClose);
    const std::string info = getMessage(msgMenuInfo);
    const std::string item205 = getMessage(msgMenuItem205);
    const std::string item206 = getMessage(msgMenuItem206);
    const std::string about = getMessage(msgMenuAbout);

    // New project is the only item with a help context (1). Its F3, like Alt-X and Ctrl-F5 in the
    // Window menu, sends the same command from here as from the status line.
    return new TMenuBar(bounds,
        *new TSubMenu("=", kbNoKey, hcNoContext) +
            *new TMenuItem(asciiChart.c_str(), cmAsciiChart, kbNoKey, hcNoContext) +
        *new TSubMenu(file.c_str(), kbNoKey, hcNoContext) +
            *new TMenuItem(newProject.c_str(), cmNewProject, kbF3, 1, "F3") +
            *new TMenuItem(item101.c_str(), cmReserved101, kbF2, hcNoContext, "F2") +
            newLine() +
            *new TMenuItem(item102.c_str(), cmReserved102, kbNoKey, hcNoContext) +
            *new TMenuItem(quit.c_str(), cmQuitConfirm, kbAltX, hcNoContext, "Alt-X") +
        *new TSubMenu(window.c_str(), kbNoKey, hcNoContext) +
            *new TMenuItem(resize.c_str(), cmResize, kbCtrlF5, hcNoContext, "Cntl-F5") +
            *new TMenuItem(next.c_str(), cmNext, kbF6, hcNoContext, "F6") +
            *new TMenuItem(previous.c_str(), cmPrev, kbShiftF6, hcNoContext, "Shift-F6") +
            *new TMenuItem(close.c_str(), cmClose, kbAltF3, hcNoContext, "Alt-F3") +
        *new TSubMenu(info.c_str(), kbNoKey, hcNoContext) +
            *new TMenuItem(item205.c_str(), cmReserved205, kbCtrlF5, hcNoContext, "Cntl-F5") +
            *new TMenuItem(item206.c_str(), cmReserved206, kbF6, hcNoContext, "F6") +
            newLine() +
            *new TMenuItem(about.c_str(), cmAbout, kbAltF1, hcNoContext, "F1"));
}

// Builds the status line on the bottom row; its key bindings work even for items that show no
// text.
TStatusLine* ConsoleApplication::initStatusLine(TRect bounds) {
    // One row high at the bottom: bounds of rows 0..25 become 24..25.
    bounds.a.y = bounds.b.y - 1;

    // The single TStatusDef covers help contexts 0 to 0xFFFF, so these items apply whatever
    // context the focused view has.
    const std::string help = getMessage(msgStatusHelp);
    const std::string newProject = getMessage(msgStatusNewProject);
    const std::string menu = getMessage(msgStatusMenu);
    // F2 sends cmCompile from here, while the menu's F2 item sends cmReserved101.
    const std::string compile = getMessage(msgStatusCompile);

    // Items without a text are key bindings only; the empty text is a slot
    // of two blank columns that a click turns into cmResize.
    return new TStatusLine(bounds,
        *new TStatusDef(0, 0xFFFF) +
            *new TStatusItem(help.c_str(), kbF1, cmShowHelp) +
            *new TStatusItem(newProject.c_str(), kbF3, cmNewProject) +
            *new TStatusItem(menu.c_str(), kbF10, cmMenu) +
            *new TStatusItem(compile.c_str(), kbF2, cmCompile) +
            *new TStatusItem(nullptr, kbAltX, cmQuitConfirm) +
            *new TStatusItem(nullptr, kbShiftDel, cmCut) +
            *new TStatusItem(nullptr, kbCtrlIns, cmCopy) +
            *new TStatusItem(nullptr, kbShiftIns, cmPaste) +
            *new TStatusItem("", kbCtrlF5, cmResize));
}

} // namespace vintor
