// Message boxes: a gray dialog with the text and a centred row of buttons,
// run modally on the application.
#include "tui/msgbox.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "tui/button.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/program.h"
#include "tui/statictext.h"

namespace {

// The title is chosen by the low two bits of the options.
const char* const titles[] = {"Warning", "Error", "Information", "Confirm"};
const char* const buttonNames[] = {"~Y~es", "~N~o", "O~K~", "~C~ancel"};
// These arrays run parallel to buttonNames. Bit 0x0100 << i selects the i-th button.
const ushort buttonCommands[] = {cmYes, cmNo, cmOK, cmCancel};

std::string format(const char* fmt, va_list args) {
    va_list again;
    va_copy(again, args);
    // The first call only measures the text. It uses up `args`, so the second pass needs the copy.
    int n = std::vsnprintf(nullptr, 0, fmt, args);
    std::string s;
    // A zero length or an error (a negative n) gives an empty string.
    if (n > 0) {
        // The extra byte is for the terminator that vsnprintf writes, and the second resize drops
        // it again.
        s.resize((size_t)n + 1);
        std::vsnprintf(s.data(), s.size(), fmt, again);
        s.resize((size_t)n);
    }
    va_end(again);
    return s;
}

}  // namespace

ushort messageBoxRect(const TRect& r, const char* msg, ushort aOptions) {
    TDialog* dialog = new TDialog(r, titles[aOptions & 0x3]);
    dialog->insert(new TStaticText(TRect(3, 2, dialog->size.x - 2, dialog->size.y - 3), msg));

    TView* buttons[4];
    // width starts at -2, so the gap after the last button is not counted. Two buttons 10 wide
    // give 22, which starts them at column 9 of a 40-column box.
    int count = 0, width = -2;
    for (int i = 0; i < 4; ++i) {
        if (aOptions & (0x0100 << i)) {
            buttons[count] = new TButton(TRect(0, 0, 10, 2), buttonNames[i], buttonCommands[i], bfNormal);
            width += buttons[count]->size.x + 2;
            ++count;
        }
    }
    int x = (dialog->size.x - width) / 2;
    for (int i = 0; i < count; ++i) {
        dialog->insert(buttons[i]);
        // The buttons sit three rows above the bottom edge, below the text area.
        buttons[i]->moveTo(x, dialog->size.y - 3);
        x += buttons[i]->size.x + 2;
    }
    // The newest button is current; one step on, cyclically, is the first.
    dialog->selectNext(False);

    // The dialog's ending command is returned, for example cmYes.
    return execViewAndDestroy(TProgram::application, dialog);
}

ushort messageBox(const char* msg, ushort aOptions) {
    TRect r(0, 0, 40, 9);
    // Long texts get a taller box.
    int len = msg ? (int)std::strlen(msg) : 0;
    // Texts of up to 99 characters keep 9 rows. 150 characters give 150 / 33 + 7 = 11 rows.
    if (len > 99)
        r.b.y = len / 33 + 7;
    // The box is centred on the desktop when there is one, and on the application otherwise.
    TView* area = TProgram::deskTop ? (TView*)TProgram::deskTop : (TView*)TProgram::application;
    r.move((area->size.x - r.b.x) / 2, (area->size.y - r.b.y) / 2);
    return messageBoxRect(r, msg, aOptions);
}

ushort messageBox(ushort aOptions, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    // The printf-style variants format first, then delegate to the plain forms.
    std::string msg = format(fmt, args);
    va_end(args);
    return messageBox(msg.c_str(), aOptions);
}

ushort messageBoxRect(const TRect& r, ushort aOptions, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string msg = format(fmt, args);
    va_end(args);
    return messageBoxRect(r, msg.c_str(), aOptions);
}
