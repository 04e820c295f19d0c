/*
 * Draws static text that hands focus to a linked view. A click or the text's hot key selects the
 * link, and the label is drawn highlighted while the link holds focus, as reported by focus
 * broadcasts.
 */
#include "tui/label.h"

#include <cctype>
#include "tui/group.h"
#include "tui/util.h"

const char* const TLabel::name = "TLabel";

TLabel::TLabel(const TRect& bounds, const char* aText, TView* aLink)
    : TView(bounds), text(newStr(aText)), link(aLink) {
    // Pre- and post-processing let the label see keys both before and after the focused view.
    options |= ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
}

TLabel::~TLabel() {
    delete[] text;
}

void TLabel::shutDown() {
    link = nullptr;
    TView::shutDown();
}

TPalette& TLabel::getPalette() const {
    static TPalette palette(cpLabel, sizeof(cpLabel) - 1);
    return palette;
}

void TLabel::draw() {
    // The light pair of colours is used while the linked view has focus.
    TAttrPair color = light ? getColor(0x0402) : getColor(0x0301);
    TDrawBuffer b;
    b.moveChar(0, ' ', color.lo, ushort(size.x));
    if (text != nullptr)
        b.moveCStr(1, text, color);
    writeLine(0, 0, size.x, 1, b);
}

void TLabel::focusLink(TEvent& event) {
    // Focus is given only to a link that is selectable and not disabled. The event is consumed
    // either way.
    if (link != nullptr && (link->options & ofSelectable) && !(link->state & sfDisabled))
        link->select();
    clearEvent(event);
}

void TLabel::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evMouseDown) {
        focusLink(event);
    } else if (event.what == evKeyDown) {
        const char c = hotKey(text);
        if (c == 0)
            return;
        // Alt plus the hot key always works. The bare letter works only in post-processing, after
        // the focused view has passed on the key.
        if (getAltCode(c) == event.keyDown.keyCode ||
            (owner != nullptr && owner->phase == TGroup::phPostProcess &&
             std::toupper(event.keyDown.charScan.charCode) == uchar(c)))
            focusLink(event);
    } else if (event.what == evBroadcast && link != nullptr &&
               (event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus)) {
        // Any focus change re-reads the link's state, so the highlight follows the link itself.
        light = (link->state & sfFocused) != 0;
        drawView();
    }
}
