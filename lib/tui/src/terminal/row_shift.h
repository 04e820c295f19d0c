#pragma once
// Finding rows that moved between two frames: an editor that scrolls by a
// line shows most of its rows again one row higher or lower. Moving them on
// the terminal (a scroll region, or deleting and inserting lines) and writing
// only the rows that are new costs a few bytes instead of the whole window.
#include "tui/driver.h"

struct RowShift {
    // The terminal rows top..bottom scroll by `by` rows: up when positive (the
    // rows top+by..bottom come to top..bottom-by, new blank rows below), down
    // when negative. `gain`: rows that then show right without being written.
    int top = 0, bottom = -1, by = 0, gain = 0;
    bool found() const { return by != 0; }
};

// The stretch of rows in `after` that shows rows of `before` moved by one
// distance, chosen for the most rows that differ in place but match moved.
// Rows are `width` cells; `rows` of them are compared.
RowShift findRowShift(const TScreenCell* before, const TScreenCell* after, int width, int rows);
