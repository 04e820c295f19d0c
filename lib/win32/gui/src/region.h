#pragma once
// A set of pixels as non-overlapping rectangles: update regions, clip regions
// and the objects behind HRGN.
#include <vector>

#include <win32/geometry.h>

namespace win32::detail {

class Region {
public:
    Region();
    explicit Region(const RECT& rect);
    Region(int left, int top, int right, int bottom);
    Region(const Region& other);
    Region& operator=(const Region& other);
    ~Region();

    bool empty() const;
    RECT bounds() const;              // (0,0,0,0) when empty
    std::vector<RECT> rects() const;
    bool contains(int x, int y) const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION
    int type() const;

    void clear();
    void setRect(const RECT& rect);
    void unite(const Region& other);
    void intersect(const Region& other);
    void subtract(const Region& other);
    void exclusiveOr(const Region& other);
    void offset(int dx, int dy);

private:
    struct Impl;
    Impl* impl;
};

} // namespace win32::detail
