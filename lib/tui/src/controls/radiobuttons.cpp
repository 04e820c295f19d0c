/*
 * Implements a cluster in which value is the single chosen index. Moving to or pressing a button
 * sets it.
 */
#include "tui/radiobuttons.h"

const char* const TRadioButtons::name = "TRadioButtons";
const char* TRadioButtons::button = " ( ) ";

TRadioButtons::TRadioButtons(const TRect& bounds, TSItem* aStrings) : TCluster(bounds, aStrings) {}

void TRadioButtons::draw() {
    drawBox(button, '\x07');
}

Boolean TRadioButtons::mark(int item) {
    return item == value;
}

void TRadioButtons::movedTo(int item) {
    value = ushort(item);
}

void TRadioButtons::press(int item) {
    value = ushort(item);
}

void TRadioButtons::setData(void* rec) {
    TCluster::setData(rec);
    // Starts focus on the chosen button.
    sel = value;
}
