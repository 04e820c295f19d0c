// Menu data: entries own their texts and submenus; a menu owns its entries.
#include "tui/menu.h"

#include "tui/util.h"
#include "tui/view.h"

// A command entry; disabled comes from the command set at construction, and later changes arrive
// through updateMenu. The entry owns copies of name and param.
TMenuItem::TMenuItem(const char* aName, ushort aCommand, ushort aKeyCode, ushort aHelpCtx,
                     const char* p, TMenuItem* aNext)
    : next(aNext), name(newStr(aName)), command(aCommand),
      disabled(!TView::commandEnabled(aCommand)), keyCode(aKeyCode), helpCtx(aHelpCtx),
      param(newStr(p)) {}

// command 0 is what the menu code uses to tell a submenu entry apart; the entry owns subMenu.
TMenuItem::TMenuItem(const char* aName, ushort aKeyCode, TMenu* aSubMenu, ushort aHelpCtx,
                     TMenuItem* aNext)
    : next(aNext), name(newStr(aName)), command(0), disabled(False), keyCode(aKeyCode),
      helpCtx(aHelpCtx), subMenu(aSubMenu) {}

// next is not deleted here; TMenu's destructor walks the chain.
TMenuItem::~TMenuItem() {
    delete[] name;
    delete[] param;
    delete subMenu;
}

// Walks to the end of the chain, so appending costs time in proportion to its length.
void TMenuItem::append(TMenuItem* aNext) {
    TMenuItem* p = this;
    while (p->next)
        p = p->next;
    p->next = aNext;
}

TSubMenu::TSubMenu(const char* aName, ushort aKeyCode, ushort aHelpCtx)
    : TMenuItem(aName, aKeyCode, nullptr, aHelpCtx) {}

TMenu::~TMenu() {
    while (items) {
        TMenuItem* n = items->next;
        delete items;
        items = n;
    }
}

// An entry with a null name is a separator everywhere it is drawn or searched.
TMenuItem& newLine() {
    return *new TMenuItem(nullptr, 0, 0, hcNoContext, nullptr, nullptr);
}

// Adds i to the submenu of the last entry in the chain that starts at s, so after s1 + s2 further
// items go under s2. An empty existing menu gets i as both its items and its default.
TSubMenu& operator+(TSubMenu& s, TMenuItem& i) {
    TMenuItem* sub = &s;
    while (sub->next)
        sub = sub->next;
    if (!sub->subMenu)
        sub->subMenu = new TMenu(i);
    else if (!sub->subMenu->items)
        sub->subMenu->items = sub->subMenu->deflt = &i;
    else
        sub->subMenu->items->append(&i);
    return s;
}

// Chains s2 after s1; the two are siblings, so s2 becomes a separate submenu.
TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2) {
    s1.append(&s2);
    return s1;
}

TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2) {
    i1.append(&i2);
    return i1;
}
