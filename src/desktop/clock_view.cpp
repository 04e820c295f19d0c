// The clock view: the local time as hh:mm:ss in the menu bar's colour.
#include "desktop/clock_view.h"

#include <cstring>
#include <ctime>

namespace vintor {

ConsoleApplication::TClockView::TClockView(const TRect& bounds) : TView(bounds) {
    std::strcpy(drawnTime, "        ");
    std::strcpy(currentTime, "        ");
}

ConsoleApplication::TClockView::~TClockView() = default;

void ConsoleApplication::TClockView::draw() {
    TDrawBuffer buf;
    const TColorAttr color = getColor(2).lo;
    buf.moveChar(0, ' ', color, ushort(size.x));
    buf.moveStr(0, currentTime, color);
    writeLine(0, 0, size.x, 1, buf);
}

void ConsoleApplication::TClockView::update() {
    // The hh:mm:ss part (characters 11 to 18) of the C library's
    // "Www Mmm dd hh:mm:ss yyyy" form of the local time.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[9];
    if (std::strftime(text, sizeof text, "%H:%M:%S", &local) != 8)
        return;
    std::memcpy(currentTime, text, sizeof text);
    if (std::strcmp(currentTime, drawnTime) != 0) {
        drawView();
        std::strcpy(drawnTime, currentTime);
    }
}

} // namespace vintor
