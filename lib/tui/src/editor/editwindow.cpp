// TEditWindow: a window holding a file editor, its scroll bars and indicator.
#include "tui/editor.h"
#include "tui/frame.h"
#include "tui/scrollbar.h"
#include "win32/file_names.h"

const char* const TEditWindow::untitled = "Untitled";

// The scroll bars and indicator sit on the frame: the horizontal bar from column 18 to the corner,
// the vertical bar on the right edge, the indicator in columns 2 to 15 of the bottom row. The
// editor fills the interior, one cell in from every side.
TEditWindow::TEditWindow(const TRect& bounds, const char* fileName, int aNumber)
    : TWindow(bounds, nullptr, short(aNumber)) {
    options |= ofTileable;

    // The bars and the indicator show only while the window is active (TEditor::setState).
    auto* hScrollBar = new TScrollBar(TRect(18, size.y - 1, size.x - 2, size.y));
    hScrollBar->hide();
    insert(hScrollBar);
    auto* vScrollBar = new TScrollBar(TRect(size.x - 1, 1, size.x, size.y - 1));
    vScrollBar->hide();
    insert(vScrollBar);
    auto* indicator = new TIndicator(TRect(2, size.y - 1, 16, size.y));
    indicator->hide();
    insert(indicator);

    TRect r = getExtent();
    r.grow(-1, -1);
    editor = new TFileEditor(r, hScrollBar, vScrollBar, indicator, fileName);
    insert(editor);
}

// shownTitle holds the converted name, so the returned pointer stays valid after the call.
const char* TEditWindow::getTitle(short) {
    if (!editor || editor->fileName[0] == 0) return untitled;
    shownTitle = win32::screenName(editor->fileName);
    return shownTitle.c_str();
}

void TEditWindow::handleEvent(TEvent& event) {
    TWindow::handleEvent(event);
    // saveAs broadcasts cmUpdateTitle; redrawing the frame shows the new file name.
    if (event.what == evBroadcast && event.message.command == cmUpdateTitle) {
        if (frame) frame->drawView();
        clearEvent(event);
    }
}

void TEditWindow::sizeLimits(TPoint& min, TPoint& max) {
    TWindow::sizeLimits(min, max);
    // At the minimum width of 23 the horizontal bar still spans columns 18 to 20.
    min.x = 23;
}
