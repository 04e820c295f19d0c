// TFileInputLine: the file dialog's name input, which shows the entry that
// the list focuses.
#include <cstring>
#include <string>

#include "dialogs/file_paths.h"
#include "tui/filedialog.h"
#include "win32/file_names.h"

using namespace filepaths;

const char* const TFileInputLine::name = "TFileInputLine";

TFileInputLine::TFileInputLine(const TRect& bounds, int limit) : TInputLine(bounds, limit) {
    eventMask |= evBroadcast;
}

void TFileInputLine::handleEvent(TEvent& event) {
    TInputLine::handleEvent(event);
    // The input is updated only while it is not selected, so the list never overwrites text being
    // typed.
    if (event.what == evBroadcast && event.message.command == cmFileFocused && !(state & sfSelected) &&
        event.message.infoPtr != nullptr) {
        const TSearchRec* rec = static_cast<const TSearchRec*>(event.message.infoPtr);
        std::string text = rec->name;
        if (rec->attr & FA_DIREC) {
            const TFileDialog* dialog = dynamic_cast<const TFileDialog*>(owner);
            text += "/";
            if (dialog != nullptr)
                text += dialog->wildCard;
        }
        showName(text);
        drawView();
    }
}

void TFileInputLine::showName(const std::string& path) {
    // realName keeps the file-system spelling. shownText and data get the screen spelling.
    realName = path;
    shownText = win32::screenName(path);
    copyOut(data, shownText, size_t(maxLen) + 1);
}

std::string TFileInputLine::fileSystemText() const {
    const std::string text(data, strnlen(data, size_t(maxLen)));
    // An unedited input returns the exact original bytes. Edited text is converted back from the
    // screen spelling.
    return text == shownText ? realName : win32::fileSystemName(text);
}
