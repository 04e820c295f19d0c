// Drawing a view: its output goes to the screen cells that it owns, that is
// the cells inside it and all its owners that no view in front covers. Cells
// under the shadow of a view in front take the shadow attribute.
#include <algorithm>
#include <cstring>
#include "internal.h"
#include "tui/group.h"
#include "tui/screen.h"
#include "tui/view.h"

namespace {

// A run of row y, columns [x1, x2), in the coordinates of the view it is
// passed to; cells[x - base] is the cell of column x. A dry run (cells == 0)
// only finds out whether any of the run reaches the screen.
struct Run {
    int y, x1, x2;
    const TScreenCell* cells;
    int base;
    bool shadow;
};

bool toOwner(TView* v, Run r);

// Passes r (in the coordinates of g) by the views of g from p (front) back
// to target, then on to g's owner.
bool pastSiblings(TGroup* g, TView* p, TView* target, Run r) {
    for (; p && p != target; p = p->next) {
        if (!(p->state & sfVisible))
            continue;
        int top = p->origin.y, bottom = top + p->size.y;
        int left = p->origin.x, right = left + p->size.x;
        bool inRows = r.y >= top && r.y < bottom;
        bool covers = inRows && r.x1 < right && r.x2 > left;
        bool shadows = false;
        int sl = 0, sr = 0;
        if ((p->state & sfShadow) && r.y >= top + shadowSize.y && r.y < bottom + shadowSize.y) {
            sl = inRows ? right : left + shadowSize.x;
            sr = right + shadowSize.x;
            shadows = r.x1 < sr && r.x2 > sl;
        }
        if (!covers && !shadows)
            continue;
        // Cut the run where p or its shadow begins or ends; drop what p
        // covers, mark what its shadow falls on, and pass each piece on.
        int cuts[6];
        int n = 0;
        cuts[n++] = r.x1;
        cuts[n++] = r.x2;
        if (covers)
            cuts[n++] = left, cuts[n++] = right;
        if (shadows)
            cuts[n++] = sl, cuts[n++] = sr;
        std::sort(cuts, cuts + n);
        bool any = false;
        for (int i = 0; i + 1 < n; ++i) {
            int a = std::max(cuts[i], r.x1), b = std::min(cuts[i + 1], r.x2);
            if (a >= b || (covers && a >= left && b <= right))
                continue;
            Run piece = r;
            piece.x1 = a;
            piece.x2 = b;
            if (shadows && a >= sl && b <= sr)
                piece.shadow = true;
            any |= pastSiblings(g, p->next, target, piece);
        }
        return any;
    }
    return toOwner(g, r);
}

// Moves r from the coordinates of v to those of its owner, clips it there
// and passes it by the owner's views in front of v; at the top, writes it.
bool toOwner(TView* v, Run r) {
    r.y += v->origin.y;
    r.x1 += v->origin.x;
    r.x2 += v->origin.x;
    r.base += v->origin.x;
    TGroup* g = v->owner;
    if (!g) {
        if (r.y < 0 || r.y >= TScreen::screenHeight || !TScreen::screenBuffer)
            return false;
        r.x1 = std::max(r.x1, 0);
        r.x2 = std::min(r.x2, int(TScreen::screenWidth));
        if (r.x1 >= r.x2)
            return false;
        if (r.cells) {
            for (int x = r.x1; x < r.x2; ++x) {
                TScreenCell c = r.cells[x - r.base];
                if (r.shadow)
                    c.attr = shadowAttr;
                TScreen::cell(x, r.y) = c;
            }
            TScreen::markDirty();
        }
        return true;
    }
    // A locked group shows nothing until its last unlock draws it whole.
    if (g->lockFlag || !(g->state & sfVisible))
        return false;
    if (r.y < g->clip.a.y || r.y >= g->clip.b.y)
        return false;
    r.x1 = std::max(r.x1, g->clip.a.x);
    r.x2 = std::min(r.x2, g->clip.b.x);
    if (r.x1 >= r.x2)
        return false;
    return pastSiblings(g, g->first(), v, r);
}

// Writes (or, with cells == 0, tests) one row of v, clipped to v.
bool putRow(TView* v, int x, int y, int w, const TScreenCell* cells) {
    if (!(v->state & sfExposed) || w <= 0 || y < 0 || y >= v->size.y)
        return false;
    int x1 = std::max(x, 0), x2 = std::min(x + w, v->size.x);
    if (x1 >= x2)
        return false;
    return toOwner(v, Run{y, x1, x2, cells, x, false});
}

bool lockedChain(TView* v) {
    if (auto* g = dynamic_cast<TGroup*>(v); g && g->lockFlag)
        return true;
    for (TGroup* g = v->owner; g; g = g->owner)
        if (g->lockFlag)
            return true;
    return false;
}

}  // namespace

bool cellVisible(TView* v, int x, int y) {
    return x >= 0 && putRow(v, x, y, 1, nullptr);
}

void updateHardwareCursor(TView* v) {
    if (!v)
        return;
    TView* root = v;
    while (root->owner)
        root = root->owner;
    // The focused view is at the end of the chain of current views.
    TView* f = root;
    while (auto* g = dynamic_cast<TGroup*>(f)) {
        if (!g->current)
            break;
        f = g->current;
    }
    if ((f->state & (sfCursorVis | sfFocused)) == (sfCursorVis | sfFocused) &&
        cellVisible(f, f->cursor.x, f->cursor.y)) {
        TPoint p = f->makeGlobal(f->cursor);
        TScreen::setCursor(p.x, p.y, true, (f->state & sfCursorIns) != 0);
    } else
        TScreen::setCursor(0, 0, false, false);
}

Boolean TView::exposed() {
    if (!(state & sfExposed) || size.x <= 0 || size.y <= 0)
        return False;
    for (int y = 0; y < size.y; ++y)
        if (putRow(this, 0, y, size.x, nullptr))
            return True;
    return False;
}

void TView::draw() {
    TDrawBuffer b(size.x);
    b.moveChar(0, ' ', getColor(1).lo, ushort(std::max(0, size.x)));
    writeLine(0, 0, size.x, size.y, b);
}

void TView::drawView() {
    if (lockedChain(this) || !exposed())
        return;
    draw();
    drawCursor();
}

void TView::writeLine(int x, int y, int w, int h, const TScreenCell* b) {
    for (int j = 0; j < h; ++j)
        putRow(this, x, y + j, w, b);
}

void TView::writeLine(int x, int y, int w, int h, const TDrawBuffer& b) {
    writeLine(x, y, std::min(w, b.length()), h, b.data());
}

void TView::writeBuf(int x, int y, int w, int h, const TScreenCell* b) {
    if (w <= 0)
        return;
    for (int j = 0; j < h; ++j)
        putRow(this, x, y + j, w, b + size_t(j) * size_t(w));
}

void TView::writeBuf(int x, int y, int w, int h, const TDrawBuffer& b) {
    // The buffer holds the rows one after another, as far as it reaches.
    if (w <= 0)
        return;
    for (int j = 0; j < h && j * w < b.length(); ++j)
        putRow(this, x, y + j, std::min(w, b.length() - j * w), b.data() + j * w);
}

void TView::writeChar(int x, int y, char c, uchar color, int count) {
    if (count <= 0)
        return;
    TDrawBuffer b;
    b.moveChar(0, c, mapColor(color), ushort(std::min(count, b.length())));
    writeLine(x, y, count, 1, b);
}

void TView::writeStr(int x, int y, const char* str, uchar color) {
    if (!str)
        return;
    TDrawBuffer b;
    int n = b.moveStr(0, str, mapColor(color));
    writeLine(x, y, n, 1, b);
}
