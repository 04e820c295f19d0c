// The standard scroll bars of a window, built from the scroll bar view.
#include "tui/window.h"
#include "tui/scrollbar.h"

TScrollBar* TWindow::standardScrollBar(ushort aOptions) {
    TRect r = getExtent();
    if (aOptions & sbVertical)
        r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
    else
        r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
    TScrollBar* s = new TScrollBar(r);
    insert(s);
    if (aOptions & sbHandleKeyboard)
        s->options |= ofPostProcess;
    return s;
}
