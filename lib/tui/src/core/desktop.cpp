// TDeskTop: the windows over the background; next/previous window, tile and cascade.
#include <cmath>
#include <vector>
#include "internal.h"
#include "tui/background.h"
#include "tui/desktop.h"

const char* const TDeskTop::name = "TDeskTop";
const char TDeskTop::defaultBkgrnd = '\xB0';

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    // No background is inserted when initBackground returns null.
    if ((background = initBackground(getExtent())) != nullptr)
        insert(background);
}

void TDeskTop::shutDown() {
    background = nullptr;
    TGroup::shutDown();
}

TBackground* TDeskTop::initBackground(TRect r) { return new TBackground(r, defaultBkgrnd); }

void TDeskTop::handleEvent(TEvent& event) {
    TGroup::handleEvent(event);
    if (event.what != evCommand)
        return;
    switch (event.message.command) {
    case cmNext:
        // Switching windows is allowed only when the current view agrees to release focus.
        if (valid(cmReleasedFocus))
            selectNext(False);
        break;
    case cmPrev:
        if (valid(cmReleasedFocus) && current)
            current->putInFrontOf(background);
        break;
    default:
        return;
    }
    clearEvent(event);
}

// Called when the windows do not fit; it does nothing here.
void TDeskTop::tileError() {}

namespace {

bool isTileable(TView* p) { return (p->options & ofTileable) && (p->state & sfVisible); }

// The visible tileable windows, front to back.
std::vector<TView*> tileable(TGroup* g) {
    std::vector<TView*> views;
    // Walks the circular list once, starting at the view after last and stopping after last
    // itself.
    if (TView* t = g->last) {
        do {
            t = t->next;
            if (isTileable(t))
                views.push_back(t);
        } while (t != g->last);
    }
    return views;
}

// Columns and rows as close to each other as the number allows.
void mostEqualDivisors(int n, int& x, int& y, bool favorY) {
    // For example, n = 5 gives i = 2 and, with favorY, 2 columns by 2 rows; tile adds the fifth
    // window through leftOver. n = 6 gives i = 3 after the swap, so 2 columns by 3 rows.
    int i = int(std::sqrt(double(n)));
    if (n % i != 0 && n % (i + 1) == 0)
        ++i;
    if (i < n / i)
        i = n / i;
    if (favorY) {
        x = n / i;
        y = i;
    } else {
        y = n / i;
        x = i;
    }
}

// Computes lo + (hi - lo) * pos / num with a long product: lo 0, hi 80, num 3, pos 1 gives 26.
int dividerLoc(int lo, int hi, int num, int pos) { return int(long(hi - lo) * pos / long(num) + lo); }

}  // namespace

void TDeskTop::cascade(const TRect& r) {
    std::vector<TView*> views = tileable(this);
    // Returning on an empty list also keeps the later n - 1 and the divisions in tile away from
    // zero.
    if (views.empty())
        return;
    int n = int(views.size());
    TPoint min, max;
    // Only the rearmost window's minimum size is checked against the area shrunk by one cell per
    // window.
    views.back()->sizeLimits(min, max);
    if (min.x > r.b.x - r.a.x - n || min.y > r.b.y - r.a.y - n) {
        tileError();
        return;
    }
    // The front window gets the largest offset; each one behind it one less.
    TGroupLock lock(this);
    // The front window gets offset n - 1; with n 3 the offsets run 2, 1, 0 toward the back.
    int num = n - 1;
    for (TView* v : views) {
        TRect nr = r;
        nr.a.x += num;
        nr.a.y += num;
        v->locate(nr);
        --num;
    }
}

void TDeskTop::tile(const TRect& r) {
    std::vector<TView*> views = tileable(this);
    if (views.empty())
        return;
    int n = int(views.size());
    int numCols, numRows;
    mostEqualDivisors(n, numCols, numRows, !tileColumnsFirst);
    // Each column and row must get at least one cell, or tileError is called and nothing moves.
    if ((r.b.x - r.a.x) / numCols == 0 || (r.b.y - r.a.y) / numRows == 0) {
        tileError();
        return;
    }
    int leftOver = n % numCols;
    TGroupLock lock(this);
    // Numbers count down, so the front window takes the highest tile number.
    int tileNum = n - 1;
    for (TView* v : views) {
        // The first numCols - leftOver columns hold numRows tiles each, and the remaining columns
        // hold numRows + 1. With n 5, 2 columns and 2 rows, d is 2: tiles 0 and 1 fill column 0,
        // and tiles 2 to 4 fill column 1 in three rows.
        int d = (numCols - leftOver) * numRows;
        int x, y;
        if (tileNum < d) {
            x = tileNum / numRows;
            y = tileNum % numRows;
        } else {
            x = (tileNum - d) / (numRows + 1) + (numCols - leftOver);
            y = (tileNum - d) % (numRows + 1);
        }
        TRect nr;
        nr.a.x = dividerLoc(r.a.x, r.b.x, numCols, x);
        nr.b.x = dividerLoc(r.a.x, r.b.x, numCols, x + 1);
        int rows = tileNum >= d ? numRows + 1 : numRows;
        nr.a.y = dividerLoc(r.a.y, r.b.y, rows, y);
        nr.b.y = dividerLoc(r.a.y, r.b.y, rows, y + 1);
        v->locate(nr);
        --tileNum;
    }
}
