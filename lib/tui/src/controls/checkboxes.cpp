/*
 * Check boxes on top of TCluster: item n is checked when bit n of value is set, press toggles that
 * bit, and only items 0 to 15 count.
 */
#include "tui/checkboxes.h"

const char* const TCheckBoxes::name = "TCheckBoxes";
const char* TCheckBoxes::button = " [ ] ";

TCheckBoxes::TCheckBoxes(const TRect& bounds, TSItem* aStrings) : TCluster(bounds, aStrings) {}

void TCheckBoxes::draw() {
    drawBox(button, 'X');
}

Boolean TCheckBoxes::mark(int item) {
    return item < 16 && (value & (1u << item)) != 0;
}

void TCheckBoxes::press(int item) {
    if (item < 16)
        value = ushort(value ^ (1u << item));
}
