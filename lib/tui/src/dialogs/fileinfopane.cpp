// TFileInfoPane: the file dialog's line on the directory and the focused entry.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "tui/filedialog.h"
#include "win32/file_names.h"

const char* const TFileInfoPane::name = "TFileInfoPane";

// file_block starts with an empty name, so no size or date shows until the first focus broadcast
// arrives.
TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds), file_block() {
    // Broadcasts are needed to hear cmFileFocused.
    eventMask |= evBroadcast;
}

TPalette& TFileInfoPane::getPalette() const {
    static TPalette palette(cpInfoPane, sizeof(cpInfoPane) - 1);
    return palette;
}

void TFileInfoPane::draw() {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const TColorAttr color = getColor(1).lo;
    TDrawBuffer b;

    std::string path;
    // Outside a TFileDialog the first line stays blank.
    if (const TFileDialog* dialog = dynamic_cast<const TFileDialog*>(owner)) {
        path = win32::screenName(dialog->directory != nullptr ? dialog->directory : "");
        path += win32::screenName(dialog->wildCard);
    }
    b.moveChar(0, ' ', color, ushort(size.x));
    b.moveStr(1, path.c_str(), color);
    writeLine(0, 0, size.x, 1, b);

    // Name, then size (or "Directory") and date; the last two keep their
    // places at the right edge and the name is cut before them.
    b.moveChar(0, ' ', color, ushort(size.x));
    // The date starts 22 columns from the right edge but no earlier than column 25, and the size
    // starts 11 columns before it. At a width of 47, dateCol is 25, sizeCol is 14, and the name is
    // cut to 12 characters.
    const int dateCol = std::max(size.x - 22, 25);
    const int sizeCol = dateCol - 11;
    std::string shownName =
        win32::screenName(std::string_view(file_block.name, strnlen(file_block.name, sizeof(file_block.name))));
    // The name may use at most sizeCol - 2 columns from column 1, which leaves one blank column
    // before the size.
    if (int(shownName.size()) > sizeCol - 2)
        shownName.resize(size_t(std::max(sizeCol - 2, 0)));
    b.moveStr(1, shownName.c_str(), color);
    // An empty name, as for the entry sent for an empty directory, leaves only the blank row.
    if (file_block.name[0] != '\0') {
        char buf[64];
        if (file_block.attr & FA_DIREC)
            std::snprintf(buf, sizeof(buf), "Directory");
        else
            std::snprintf(buf, sizeof(buf), "%ld", file_block.size);
        b.moveStr(ushort(sizeCol), buf, color);
        time_t t = time_t(file_block.time);
        struct tm tmv = {};
        localtime_r(&t, &tmv);
        const bool pm = tmv.tm_hour >= 12;
        // This is a 12-hour clock: hour 0 shows as 12am and hour 13 as 01pm.
        int hour = tmv.tm_hour % 12;
        if (hour == 0)
            hour = 12;
        // tm_mon % 12 keeps the month index within the table.
        std::snprintf(buf, sizeof(buf), "%s %02d, %04d  %02d:%02d%s", months[tmv.tm_mon % 12], tmv.tm_mday,
                      tmv.tm_year + 1900, hour, tmv.tm_min, pm ? "pm" : "am");
        b.moveStr(ushort(dateCol), buf, color);
    }
    writeLine(0, 1, size.x, 1, b);
    b.moveChar(0, ' ', color, ushort(size.x));
    // Every row below the second is cleared.
    writeLine(0, 2, size.x, size.y - 2, b);
}

void TFileInfoPane::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmFileFocused && event.message.infoPtr != nullptr) {
        // The record is copied, so the pane does not depend on the list's storage, which is
        // replaced on each directory read.
        file_block = *static_cast<const TSearchRec*>(event.message.infoPtr);
        drawView();
    }
}
