#pragma once
// The views of the running application's desktop.
#include <vector>

#include <tui/tv.h>

namespace vintor::test {

// The views on the desktop, front to back, without the background.
std::vector<TView*> desktopWindows();

// The first subview of the group of type T, or null.
template <class T>
T* findSubview(TGroup* group) {
    TView* p = group->first();
    if (!p)
        return nullptr;
    do {
        if (auto* t = dynamic_cast<T*>(p))
            return t;
        p = p->next;
    } while (p != group->first());
    return nullptr;
}

// The desktop's current view if it is of type T, or null.
template <class T>
T* frontWindow() {
    return dynamic_cast<T*>(TProgram::deskTop->current);
}

} // namespace vintor::test
