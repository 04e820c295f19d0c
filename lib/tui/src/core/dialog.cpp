// TDialog: Esc cancels, Enter presses the default button, a modal dialog ends on its answers.
#include "tui/dialog.h"

const char* const TDialog::name = "TDialog";

// A dialog carries no window number, does not resize with its owner, can be moved and closed, and
// starts with the gray palette.
TDialog::TDialog(const TRect& bounds, const char* aTitle) : TWindow(bounds, aTitle, wnNoNumber) {
    growMode = 0;
    flags = wfMove | wfClose;
    palette = dpGrayDialog;
}

TPalette& TDialog::getPalette() const {
    static TPalette gray(cpGrayDialog, sizeof(cpGrayDialog) - 1);
    static TPalette blue(cpBlueDialog, sizeof(cpBlueDialog) - 1);
    static TPalette cyan(cpCyanDialog, sizeof(cpCyanDialog) - 1);
    // Any palette value other than blue or cyan falls back to gray.
    switch (palette) {
    case dpBlueDialog:
        return blue;
    case dpCyanDialog:
        return cyan;
    default:
        return gray;
    }
}

void TDialog::handleEvent(TEvent& event) {
    TWindow::handleEvent(event);
    switch (event.what) {
    case evKeyDown:
        if (event.keyDown.keyCode == kbEsc) {
            event.what = evCommand;
            event.message.command = cmCancel;
            event.message.infoPtr = nullptr;
            // The key becomes a queued cmCancel command and is cleared, so it is acted on later
            // rather than handled further now.
            putEvent(event);
            clearEvent(event);
        } else if (event.keyDown.keyCode == kbEnter) {
            event.what = evBroadcast;
            event.message.command = cmDefault;
            event.message.infoPtr = nullptr;
            // Enter becomes a queued cmDefault broadcast for whichever button takes the default.
            putEvent(event);
            clearEvent(event);
        }
        break;
    case evCommand:
        switch (event.message.command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
            // Only a modal dialog ends on these answers; a modeless one leaves the command
            // uncleared for others to handle.
            if (state & sfModal) {
                endModal(event.message.command);
                clearEvent(event);
            }
            break;
        }
        break;
    }
}

// Cancel is always valid, so a dialog can be dismissed without its contents passing validation.
Boolean TDialog::valid(ushort command) { return command == cmCancel ? True : TGroup::valid(command); }
