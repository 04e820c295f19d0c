// Push buttons and the default-button protocol: the bfDefault button is the
// default unless a focused normal button has grabbed the role.
#include "tui/button.h"

#include <cctype>

#include "tui/group.h"
#include "tui/util.h"

// Index 0 goes at the right edge of the top row, 1 at the right edge of the other face rows, and 2
// fills the bottom shadow row; none is used while markers are shown.
const char* const TButton::shadows = "\xDC\xDB\xDF";
const char* const TButton::markers = "[]";

// The evBroadcast bit lets the button hear cmDefault, the grab and release of the default role,
// and command set changes. A button whose command is disabled at construction starts disabled.
TButton::TButton(const TRect& bounds, const char* aTitle, ushort aCommand, ushort aFlags)
    : TView(bounds), title(newStr(aTitle)), command(aCommand), flags(aFlags),
      amDefault((aFlags & bfDefault) != 0) {
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
    if (!commandEnabled(aCommand))
        state |= sfDisabled;
}

TButton::~TButton() {
    delete[] title;
}

TPalette& TButton::getPalette() const {
    static TPalette palette(cpButton, sizeof(cpButton) - 1);
    return palette;
}

void TButton::draw() {
    drawState(False);
}

// Centres in s columns, at least one in. With size.x 12 (s 11) and "~O~K" (cstrlen 2), l =
// (11-2-1)/2 = 4. The end markers are chosen by offset 0 when selected, 2 when default, else 4,
// and go at columns 0 and s.
void TButton::drawTitle(TDrawBuffer& b, int s, int i, TAttrPair cButton, Boolean down) {
    int l;
    if (flags & bfLeftJust) {
        l = 1;
    } else {
        l = (s - cstrlen(title) - 1) / 2;
        if (l < 1)
            l = 1;
    }
    b.moveCStr(static_cast<ushort>(i + l), title, cButton);
    if (showMarkers && !down) {
        static const uchar specialChars[] = {0xAF, 0xAE, 0x1A, 0x1B, ' ', ' '};
        int off = (state & sfSelected) ? 0 : amDefault ? 2 : 4;
        b.putChar(0, specialChars[off]);
        b.putChar(static_cast<ushort>(s), specialChars[off + 1]);
    }
}

// The face fills rows 0..size.y-2 and the last row is the shadow. The title row is size.y/2-1, so
// a two-row button puts it on row 0. Pressed, the face moves one column right and column 1 turns
// to shadow.
void TButton::drawState(Boolean down) {
    TAttrPair cButton;
    if (state & sfDisabled) {
        cButton = getColor(0x0404);
    } else {
        cButton = getColor(0x0501);
        if (state & sfActive) {
            if (state & sfSelected)
                cButton = getColor(0x0703);
            else if (amDefault)
                cButton = getColor(0x0602);
        }
    }
    TColorAttr cShadow = getColor(8).lo;
    int s = size.x - 1;
    int titleRow = size.y / 2 - 1;
    char ch = ' ';
    TDrawBuffer b;
    for (int y = 0; y <= size.y - 2; ++y) {
        int i;
        b.moveChar(0, ' ', cButton.lo, static_cast<ushort>(size.x));
        b.putAttribute(0, cShadow);
        if (down) {
            b.putAttribute(1, cShadow);
            ch = ' ';
            i = 2;
        } else {
            b.putAttribute(static_cast<ushort>(s), cShadow);
            if (showMarkers) {
                ch = ' ';
            } else {
                b.putChar(static_cast<ushort>(s), static_cast<uchar>(shadows[y == 0 ? 0 : 1]));
                ch = shadows[2];
            }
            i = 1;
        }
        if (y == titleRow && title)
            drawTitle(b, s, i, cButton, down);
        if (showMarkers && !down) {
            b.putChar(1, markers[0]);
            b.putChar(static_cast<ushort>(s - 1), markers[1]);
        }
        writeLine(0, y, size.x, 1, b);
    }
    // The bottom row keeps its first two columns blank in the shadow colour and fills s-1 cells
    // from column 2 with ch.
    if (size.y >= 1) {
        b.moveChar(0, ' ', cShadow, 2);
        if (s > 1)
            b.moveChar(2, ch, cShadow, static_cast<ushort>(s - 1));
        writeLine(0, size.y - 1, size.x, 1, b);
    }
}

void TButton::handleEvent(TEvent& event) {
    // The clickable face leaves out the shadow column and row.
    TRect clickRect = getExtent();
    ++clickRect.a.x;
    --clickRect.b.x;
    --clickRect.b.y;

    // A click on the shadow is cleared before TView::handleEvent, so bfGrabFocus does not focus
    // the button there.
    if (event.what == evMouseDown && !clickRect.contains(makeLocal(event.mouse.where)))
        clearEvent(event);
    if (flags & bfGrabFocus)
        TView::handleEvent(event);

    char c = ::hotKey(title);
    switch (event.what) {
    case evMouseDown:
        if (!(state & sfDisabled)) {
            // While the button is pressed its face sits one column further right, so the tracked
            // area grows by one column to follow it.
            ++clickRect.b.x;
            Boolean down = False;
            // Redraws only when the pointer crosses the edge; press() runs only if the button is
            // released over the face.
            do {
                Boolean in = clickRect.contains(makeLocal(event.mouse.where));
                if (down != in) {
                    down = in;
                    drawState(down);
                }
            } while (mouseEvent(event, evMouseMove));
            if (down) {
                drawState(False);
                press();
            }
        }
        clearEvent(event);
        break;
    case evKeyDown:
        // Three triggers: Alt plus the hotkey; the bare hotkey letter, upper-cased, while the
        // owner is in its post-process phase; space while focused.
        if ((c != 0 && event.keyDown.keyCode == getAltCode(c)) ||
            (c != 0 && owner && owner->phase == phPostProcess &&
             std::toupper(event.keyDown.charScan.charCode) == (uchar)c) ||
            ((state & sfFocused) && event.keyDown.charScan.charCode == ' ')) {
            press();
            clearEvent(event);
        }
        break;
    case evBroadcast:
        switch (event.message.command) {
        case cmDefault:
            if (amDefault && !(state & sfDisabled)) {
                press();
                clearEvent(event);
            }
            break;
        case cmGrabDefault:
        case cmReleaseDefault:
            if (flags & bfDefault) {
                // Only a bfDefault button reacts: it gives up the role on cmGrabDefault and takes
                // it back on cmReleaseDefault.
                amDefault = event.message.command == cmReleaseDefault;
                drawView();
            }
            break;
        case cmCommandSetChanged:
            setState(sfDisabled, !commandEnabled(command));
            drawView();
            break;
        }
        break;
    }
}

// A bfDefault button never grabs the role itself. Any other button broadcasts to its owner so the
// bfDefault button yields the role, or takes it back on release.
void TButton::makeDefault(Boolean enable) {
    if (flags & bfDefault)
        return;
    if (owner)
        message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    amDefault = enable;
    drawView();
}

void TButton::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    if (aState & (sfSelected | sfActive))
        drawView();
    // Gaining focus makes a normal button the default, and losing focus gives the role back.
    if (aState & sfFocused)
        makeDefault(enable);
}

void TButton::press() {
    // cmRecordHistory goes to the owner before the command is sent.
    if (owner)
        message(owner, evBroadcast, cmRecordHistory, nullptr);
    // With bfBroadcast the command reaches the owner at once. Otherwise it is queued as an
    // evCommand whose infoPtr is this button.
    if (flags & bfBroadcast) {
        if (owner)
            message(owner, evBroadcast, command, this);
    } else {
        TEvent e{};
        e.what = evCommand;
        e.message.command = command;
        e.message.infoPtr = this;
        putEvent(e);
    }
}
