/*
 * Wraps a pixman 32-bit region behind a private Impl that every constructor allocates and
 * initialises and the destructor finalises and deletes, so each Region owns its own pixman
 * storage. Copying builds a new Impl and copies the rectangles into it, so two regions never share
 * state. The set operations change this region in place, using pixman with this region as both
 * source and destination.
 */
#include "region.h"

#include <pixman.h>

namespace win32::detail {

struct Region::Impl {
    pixman_region32_t r;
};

Region::Region() : impl(new Impl) { pixman_region32_init(&impl->r); }

Region::Region(const RECT& rect) : Region(rect.left, rect.top, rect.right, rect.bottom) {}

// A rect with no width or height, such as (5, 5, 5, 10), gives an empty region rather than a
// wrapped unsigned size.
Region::Region(int left, int top, int right, int bottom) : impl(new Impl) {
    if (right > left && bottom > top)
        pixman_region32_init_rect(&impl->r, left, top, static_cast<unsigned>(right - left),
                                  static_cast<unsigned>(bottom - top));
    else
        pixman_region32_init(&impl->r);
}

Region::Region(const Region& other) : impl(new Impl) {
    pixman_region32_init(&impl->r);
    pixman_region32_copy(&impl->r, &other.impl->r);
}

Region& Region::operator=(const Region& other) {
    if (this != &other) pixman_region32_copy(&impl->r, &other.impl->r);
    return *this;
}

Region::~Region() {
    pixman_region32_fini(&impl->r);
    delete impl;
}

bool Region::empty() const { return !pixman_region32_not_empty(&impl->r); }

RECT Region::bounds() const {
    if (empty()) return RECT{0, 0, 0, 0};
    const pixman_box32_t* b = pixman_region32_extents(&impl->r);
    return RECT{b->x1, b->y1, b->x2, b->y2};
}

std::vector<RECT> Region::rects() const {
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&impl->r, &n);
    std::vector<RECT> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(RECT{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    return out;
}

bool Region::contains(int x, int y) const {
    return pixman_region32_contains_point(&impl->r, x, y, nullptr) != 0;
}

int Region::type() const {
    int n = pixman_region32_n_rects(&impl->r);
    // Zero boxes is NULLREGION (1), one is SIMPLEREGION (2), more is COMPLEXREGION (3).
    return n == 0 ? 1 : (n == 1 ? 2 : 3);
}

void Region::clear() {
    pixman_region32_clear(&impl->r);
}

void Region::setRect(const RECT& rect) { *this = Region(rect); }

void Region::unite(const Region& other) { pixman_region32_union(&impl->r, &impl->r, &other.impl->r); }

void Region::intersect(const Region& other) {
    pixman_region32_intersect(&impl->r, &impl->r, &other.impl->r);
}

void Region::subtract(const Region& other) { pixman_region32_subtract(&impl->r, &impl->r, &other.impl->r); }

// The overlap is taken before unite changes this region: for A = (0,0,10,10) and B = (5,0,15,10)
// the result is (0,0,5,10) plus (10,0,15,10).
void Region::exclusiveOr(const Region& other) {
    Region both(*this);
    both.intersect(other);
    unite(other);
    subtract(both);
}

void Region::offset(int dx, int dy) { pixman_region32_translate(&impl->r, dx, dy); }

} // namespace win32::detail
