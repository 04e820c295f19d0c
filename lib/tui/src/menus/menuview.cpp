// The menu views' common logic: the modal menu loop, hot keys and the
// routing of Alt letters, F10 (cmMenu) and clicks to the menu bar.
#include "tui/menuview.h"

#include <cctype>
#include <cstring>

#include "tui/group.h"
#include "tui/util.h"

#include <win32/clean_up.h>

namespace {

// Whether any entry's cached disabled flag changed (submenus included).
Boolean updateMenu(TMenu* menu) {
    // Separators are skipped, and submenu entries carry no command, so only their children's flags
    // change.
    Boolean changed = False;
    if (!menu)
        return changed;
    for (TMenuItem* p = menu->items; p; p = p->next) {
        if (!p->name)
            continue;
        if (p->command == 0) {
            if (updateMenu(p->subMenu))
                changed = True;
        } else {
            Boolean off = !TView::commandEnabled(p->command);
            if (p->disabled != off) {
                p->disabled = off;
                changed = True;
            }
        }
    }
    return changed;
}

// Searches depth-first in menu order, entering each submenu where it appears. The first enabled
// command entry with that key code wins, and kbNoKey never matches.
TMenuItem* findHotKey(TMenuItem* p, ushort keyCode) {
    for (; p; p = p->next) {
        if (!p->name)
            continue;
        if (p->command == 0) {
            if (p->subMenu)
                if (TMenuItem* t = findHotKey(p->subMenu->items, keyCode))
                    return t;
        } else if (!p->disabled && p->keyCode != kbNoKey && p->keyCode == keyCode) {
            return p;
        }
    }
    return nullptr;
}

}  // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent)
    : TView(bounds), parentMenu(aParent), menu(aMenu) {
    // Broadcasts are added to the mask so that cmCommandSetChanged reaches handleEvent.
    eventMask |= evBroadcast;
}

TMenuView::TMenuView(const TRect& bounds) : TView(bounds) {
    eventMask |= evBroadcast;
}

TPalette& TMenuView::getPalette() const {
    static TPalette palette(cpMenuView, sizeof(cpMenuView) - 1);
    return palette;
}

TAttrPair TMenuView::itemColor(const TMenuItem* item) {
    Boolean selected = item == current;
    if (item->disabled)
        return getColor(selected ? 0x0505 : 0x0202);
    return getColor(selected ? 0x0604 : 0x0301);
}

// Matches, without regard to case, the character after the first '~' of each enabled named entry;
// a zero character never matches.
TMenuItem* TMenuView::findItem(char ch) {
    if (ch == 0 || !menu)
        return nullptr;
    int up = std::toupper((uchar)ch);
    for (TMenuItem* p = menu->items; p; p = p->next) {
        if (!p->name || p->disabled)
            continue;
        const char* loc = std::strchr(p->name, '~');
        if (loc && loc[1] && std::toupper((uchar)loc[1]) == up)
            return p;
    }
    return nullptr;
}

TRect TMenuView::getItemRect(TMenuItem*) {
    return TRect(0, 0, 0, 0);
}

// Walks up from this menu to the first one whose current entry is named and has a help context,
// falling back to this view's own helpCtx.
ushort TMenuView::getHelpCtx() {
    TMenuView* c = this;
    while (c && (!c->current || c->current->helpCtx == hcNoContext || !c->current->name))
        c = c->parentMenu;
    return c ? c->current->helpCtx : helpCtx;
}

TMenuItem* TMenuView::hotKey(ushort keyCode) {
    return menu ? findHotKey(menu->items, keyCode) : nullptr;
}

TMenuView* TMenuView::newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu) {
    return new TMenuBox(bounds, aMenu, aParentMenu);
}

// Wraps from the last entry to the first; current must not be null.
void TMenuView::nextItem() {
    current = current->next ? current->next : menu->items;
}

// Steps forward cyclically until the entry before the old current is reached. When current is
// first, stop is null, which finds the last entry. For example, with A, B, C and current B, it
// goes to C and then to A, whose next is B.
void TMenuView::prevItem() {
    // The entry before current, cyclically.
    TMenuItem* stop = current == menu->items ? nullptr : current;
    do
        nextItem();
    while (current->next != stop);
}

void TMenuView::trackKey(Boolean findNext) {
    if (!current)
        return;
    // Separators are passed over; a menu of separators only keeps current.
    TMenuItem* start = current;
    do {
        if (findNext)
            nextItem();
        else
            prevItem();
    } while (!current->name && current != start);
}

// Leaves current on the entry under the pointer, or null if there is none.
Boolean TMenuView::trackMouse(TEvent& e) {
    TPoint mouse = makeLocal(e.mouse.where);
    for (current = menu->items; current; current = current->next)
        if (getItemRect(current).contains(mouse))
            return True;
    return False;
}

// Only a one-row parent, the bar, counts here: the test is whether the pointer is on the title
// that opened this box.
Boolean TMenuView::mouseInOwner(TEvent& e) {
    if (!parentMenu || parentMenu->size.y != 1 || !parentMenu->current)
        return False;
    TPoint mouse = parentMenu->makeLocal(e.mouse.where);
    return parentMenu->getItemRect(parentMenu->current).contains(mouse);
}

// Tells whether the pointer is inside any ancestor menu view, not this one.
Boolean TMenuView::mouseInMenus(TEvent& e) {
    TMenuView* p = parentMenu;
    while (p && !p->mouseInView(e.mouse.where))
        p = p->parentMenu;
    return p != nullptr;
}

TMenuView* TMenuView::topMenu() {
    TMenuView* p = this;
    while (p->parentMenu)
        p = p->parentMenu;
    return p;
}

// What one run of the modal loop carries from event to event.
struct TMenuView::ExecState {
    enum Action { actNothing, actSelect, actReturn };
    Action action = actNothing;
    // The entry under the pointer or the cursor opens by itself (the bar
    // after a click, Enter or Down).
    Boolean autoSelect = False;
    // The pointer has been on an entry since the menu opened.
    Boolean mouseActive = False;
    ushort result = 0;
};

// Runs the modal loop from the default entry and returns the chosen command or 0. The entry left
// current becomes the default for the next time the menu opens.
ushort TMenuView::execute() {
    ExecState st;
    TEvent e{};

    if (!menu)
        return 0;
    current = menu->deflt;
    drawView();
    // A menu left by an exception shows no entry as current.
    win32::cleanUpOnFailure([&] { executeLoop(e, st); }, [&] { current = nullptr; });

    // A box passes the event that ended its loop on to its parent; the top menu re-posts only
    // commands. When a result ended the loop, clearEvent has already emptied e.
    if (e.what != evNothing && (parentMenu || e.what == evCommand))
        putEvent(e);
    if (current) {
        menu->deflt = current;
        current = nullptr;
        drawView();
    }
    return st.result;
}

// Each pass reads one event and lets the handler for its type update current and the action. It
// redraws only when current moved, and it opens or picks current on a select, or on autoSelect
// when nothing else happened.
void TMenuView::executeLoop(TEvent& e, ExecState& st) {
    TMenuItem* itemShown = current;
    do {
        st.action = ExecState::actNothing;
        getEvent(e);
        switch (e.what) {
        case evMouseDown:
        case evMouseUp:
        case evMouseMove:
            executeMouse(e, st);
            break;
        case evKeyDown:
            executeKey(e, st);
            break;
        case evCommand:
            executeCommand(e, st);
            break;
        }

        if (itemShown != current) {
            itemShown = current;
            drawView();
        }

        // autoSelect opens whatever current moved to; for example, Left or Right on the bar while
        // a box was open opens the next title's box.
        if ((st.action == ExecState::actSelect ||
             (st.action == ExecState::actNothing && st.autoSelect)) &&
            current && current->name)
            executeCurrent(e, st);

        // A result counts only if its command is enabled; otherwise it is dropped and the loop
        // goes on.
        if (st.result != 0 && commandEnabled(st.result)) {
            st.action = ExecState::actReturn;
            clearEvent(e);
        } else {
            st.result = 0;
        }
    } while (st.action != ExecState::actReturn);
}

// A press inside this view or on the owning title tracks the pointer, and a press elsewhere closes
// the menu. A release on the owning title returns to the default; on a named entry it selects that
// entry. Otherwise it closes once the pointer has been on an entry or inside the view.
void TMenuView::executeMouse(TEvent& e, ExecState& st) {
    switch (e.what) {
    case evMouseDown:
        if (mouseInView(e.mouse.where) || mouseInOwner(e)) {
            if (trackMouse(e))
                st.mouseActive = True;
            if (size.y == 1)
                st.autoSelect = True;
        } else {
            st.action = ExecState::actReturn;
        }
        break;
    case evMouseUp:
        if (trackMouse(e))
            st.mouseActive = True;
        if (mouseInOwner(e)) {
            current = menu->deflt;
        } else if (current && current->name) {
            st.action = ExecState::actSelect;
        } else if (st.mouseActive || mouseInView(e.mouse.where)) {
            st.action = ExecState::actReturn;
        } else {
            current = menu->deflt ? menu->deflt : menu->items;
        }
        break;
    case evMouseMove:
        if (e.mouse.buttons) {
            if (trackMouse(e))
                st.mouseActive = True;
            // Dragging into an ancestor closes this box so that the ancestor's loop takes over.
            if (!(mouseInView(e.mouse.where) || mouseInOwner(e)) && mouseInMenus(e))
                st.action = ExecState::actReturn;
        }
        break;
    }
}

// Ctrl keys are mapped to arrows first. On the bar Up does nothing and Down opens the current
// title.
void TMenuView::executeKey(TEvent& e, ExecState& st) {
    ushort key = ctrlToArrow(e.keyDown.keyCode);
    switch (key) {
    case kbUp:
    case kbDown:
        if (size.y != 1)
            trackKey(key == kbDown);
        else if (key == kbDown)
            st.autoSelect = True;
        break;
    case kbLeft:
    case kbRight:
        if (!parentMenu)
            trackKey(key == kbRight);
        else
            st.action = ExecState::actReturn;
        break;
    case kbHome:
    case kbEnd:
        if (size.y != 1) {
            // End starts at the first entry and steps back once, which wraps to the last one while
            // skipping separators.
            current = menu->items;
            if (key == kbEnd)
                trackKey(False);
        }
        break;
    case kbEnter:
        if (size.y == 1)
            st.autoSelect = True;
        st.action = ExecState::actSelect;
        break;
    case kbEsc:
        st.action = ExecState::actReturn;
        // A box under the bar hands Esc back to the bar, which closes too.
        if (!parentMenu || parentMenu->size.y != 1)
            clearEvent(e);
        break;
    default:
        executeLetter(e, st);
        break;
    }
}

// Alt letters are looked up in the top menu and plain letters in this one. With no match, hot keys
// are searched from the top, and an enabled one returns its command at once. A bar title matched
// from inside a box closes the box, unless it is the title that opened it.
void TMenuView::executeLetter(TEvent& e, ExecState& st) {
    TMenuView* target = this;
    char ch = getAltChar(e.keyDown.keyCode);
    if (ch == 0)
        ch = (char)e.keyDown.charScan.charCode;
    else
        target = topMenu();
    TMenuItem* p = target->findItem(ch);
    if (!p) {
        p = topMenu()->hotKey(e.keyDown.keyCode);
        if (p && commandEnabled(p->command)) {
            st.result = p->command;
            st.action = ExecState::actReturn;
        }
    } else if (target == this) {
        if (size.y == 1)
            st.autoSelect = True;
        st.action = ExecState::actSelect;
        current = p;
    } else if (parentMenu != target || parentMenu->current != p) {
        // Another title of the bar: the bar opens it.
        st.action = ExecState::actReturn;
    }
}

// cmMenu inside a box closes it back to its parent; on the top menu it only stops autoSelect. Any
// other command closes the menu and is passed on by execute.
void TMenuView::executeCommand(TEvent& e, ExecState& st) {
    if (e.message.command == cmMenu) {
        st.autoSelect = False;
        if (parentMenu)
            st.action = ExecState::actReturn;
    } else {
        st.action = ExecState::actReturn;
    }
}

// A command entry yields its command only on an explicit select; autoSelect just highlights it. A
// submenu entry opens a box and takes that box's result as its own.
void TMenuView::executeCurrent(TEvent& e, ExecState& st) {
    if (current->command != 0) {
        if (st.action == ExecState::actSelect)
            st.result = current->command;
        return;
    }
    if (!current->subMenu)
        return;
    // The press or drag goes on in the box, which reads it first.
    if (e.what & (evMouseDown | evMouseMove))
        putEvent(e);
    st.result = executeSubMenu();
}

// The box starts below the entry's rectangle in owner coordinates and may reach the owner's
// bottom-right corner, with boxRect trimming it. Under the bar it moves one column left so its
// frame lines up with the title's blank.
ushort TMenuView::executeSubMenu() {
    TRect r = getItemRect(current);
    r.a.x += origin.x;
    r.a.y = r.b.y + origin.y;
    r.b = owner->size;
    if (size.y == 1)
        r.a.x--;
    TMenuView* box = topMenu()->newSubView(r, current->subMenu, this);
    return execViewAndDestroy(owner, box);
}

// The triggering event is posted again so that the modal loop started here reads it first. A
// chosen command that is enabled is posted as an evCommand.
void TMenuView::doSelect(TEvent& event) {
    putEvent(event);
    ushort cmd = owner->execView(this);
    if (cmd != 0 && commandEnabled(cmd)) {
        event.what = evCommand;
        event.message.command = cmd;
        event.message.infoPtr = nullptr;
        putEvent(event);
    }
    clearEvent(event);
}

// Outside the modal loop, a click, an Alt letter that matches an entry, or cmMenu opens the menu.
// Hot keys become commands without opening it, and a changed command set refreshes the disabled
// flags, redrawing only if any changed.
void TMenuView::handleEvent(TEvent& event) {
    if (!menu)
        return;
    switch (event.what) {
    case evMouseDown:
        doSelect(event);
        break;
    case evKeyDown:
        if (findItem(getAltChar(event.keyDown.keyCode))) {
            doSelect(event);
        } else if (TMenuItem* p = hotKey(event.keyDown.keyCode)) {
            if (commandEnabled(p->command)) {
                event.what = evCommand;
                event.message.command = p->command;
                event.message.infoPtr = nullptr;
                putEvent(event);
                clearEvent(event);
            }
        }
        break;
    case evCommand:
        if (event.message.command == cmMenu)
            doSelect(event);
        break;
    case evBroadcast:
        if (event.message.command == cmCommandSetChanged && updateMenu(menu))
            drawView();
        break;
    }
}
