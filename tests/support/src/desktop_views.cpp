/*
 * Lists the desktop's views by walking its circular subview list once, from first back to first,
 * leaving out its last view.
 */
#include "testsupport/desktop_views.h"

namespace vintor::test {

std::vector<TView*> desktopWindows() {
    std::vector<TView*> views;
    TGroup* desk = TProgram::deskTop;
    TView* p = desk->first();
    do {
        if (p != desk->last)   // the background, inserted first
            views.push_back(p);
        p = p->next;
    } while (p != desk->first());
    return views;
}

} // namespace vintor::test
