#include "row_shift.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace {

std::size_t rowHash(const TScreenCell* row, int width) {
    static_assert(sizeof(TScreenCell) == 2, "a cell is its two bytes");
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(row), std::size_t(width) * sizeof(TScreenCell)));
}

}  // namespace

RowShift findRowShift(const TScreenCell* before, const TScreenCell* after, int width, int rows) {
    RowShift best;
    if (rows < 3 || width <= 0)
        return best;
    std::vector<std::size_t> was(static_cast<std::size_t>(rows)), is(static_cast<std::size_t>(rows));
    for (int y = 0; y < rows; ++y) {
        was[std::size_t(y)] = rowHash(before + std::size_t(y) * std::size_t(width), width);
        is[std::size_t(y)] = rowHash(after + std::size_t(y) * std::size_t(width), width);
    }
    auto same = [&](int y, int from) {
        if (is[std::size_t(y)] != was[std::size_t(from)])
            return false;
        const TScreenCell* a = after + std::size_t(y) * std::size_t(width);
        const TScreenCell* b = before + std::size_t(from) * std::size_t(width);
        return std::equal(a, a + width, b);
    };
    std::vector<char> inPlace(static_cast<std::size_t>(rows));
    for (int y = 0; y < rows; ++y)
        inPlace[std::size_t(y)] = same(y, y);
    // Every distance, every run of rows that match moved by it. A run goes
    // on over a few rows that do not (a scroll bar's thumb, a row being
    // edited): they are written after the move as any changed cells are.
    constexpr int gapAllowed = 2;
    std::vector<char> moved(static_cast<std::size_t>(rows));
    for (int by = -(rows - 1); by <= rows - 1; ++by) {
        if (by == 0)
            continue;
        const int first = std::max(0, -by), last = std::min(rows - 1, rows - 1 - by);
        for (int y = first; y <= last; ++y)
            moved[std::size_t(y)] = same(y, y + by);
        for (int y = first; y <= last;) {
            if (!moved[std::size_t(y)]) {
                ++y;
                continue;
            }
            int end = y, gain = 0;
            while (end <= last) {
                if (!moved[std::size_t(end)]) {
                    int gap = end;
                    while (gap <= last && !moved[std::size_t(gap)] && gap - end < gapAllowed)
                        ++gap;
                    if (gap > last || !moved[std::size_t(gap)])
                        break;
                    for (int k = end; k < gap; ++k)
                        gain -= inPlace[std::size_t(k)];  // right now, wrong after the move
                    end = gap;
                }
                gain += !inPlace[std::size_t(end)];
                ++end;
            }
            // Rows just before and after the run that show more of it moved
            // than in place (the rows of a window by its scroll bar's arrows)
            // join it.
            auto matches = [&](int row, int from) {
                const TScreenCell* a = after + std::size_t(row) * std::size_t(width);
                const TScreenCell* b = before + std::size_t(from) * std::size_t(width);
                int n = 0;
                for (int x = 0; x < width; ++x)
                    n += a[x] == b[x];
                return n;
            };
            int start = y;
            while (start > first && y - start < gapAllowed &&
                   matches(start - 1, start - 1 + by) > matches(start - 1, start - 1))
                --start;
            const int runEnd = end;
            while (end <= last && end - runEnd < gapAllowed && matches(end, end + by) > matches(end, end))
                ++end;
            if (gain > best.gain) {
                // Rows start..end-1 show the rows start+by..end-1+by of before.
                best.by = by;
                best.gain = gain;
                best.top = by > 0 ? start : start + by;
                best.bottom = by > 0 ? end - 1 + by : end - 1;
            }
            y = end;
        }
    }
    return best;
}
