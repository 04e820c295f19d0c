#pragma once
// Menu views: the menu bar on the application's top row and the drop-down
// boxes it opens.
#include "tui/menu.h"
#include "tui/view.h"

// Normal, disabled, shortcut, selected, selected disabled, selected shortcut.
#define cpMenuView "\x02\x03\x04\x05\x06\x07"

class TMenuView : public TView {
public:
    TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent = nullptr);
    explicit TMenuView(const TRect& bounds);

    // The modal menu loop: keys, mouse and submenus, until an entry is chosen
    // (its command is returned) or the menu is left (0).
    ushort execute() override;
    // The enabled entry of this menu whose '~' letter is ch (any case), or 0.
    TMenuItem* findItem(char ch);
    virtual TRect getItemRect(TMenuItem* item);
    ushort getHelpCtx() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    // The first entry in menu order (submenus depth first, entries top to
    // bottom) whose key is keyCode and that is not marked disabled, or 0.
    TMenuItem* hotKey(ushort keyCode);
    virtual TMenuView* newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);

    TMenuView* parentMenu = nullptr;
    TMenu* menu = nullptr;
    TMenuItem* current = nullptr;

protected:
    // The normal, disabled, selected and selected-disabled colour pairs.
    TAttrPair itemColor(const TMenuItem* item);

private:
    void nextItem();
    void prevItem();
    void trackKey(Boolean findNext);
    Boolean trackMouse(TEvent& e);
    Boolean mouseInOwner(TEvent& e);
    Boolean mouseInMenus(TEvent& e);
    TMenuView* topMenu();
    // The parts of execute(), one concern each, sharing the loop's state.
    struct ExecState;
    // The loop itself: reads events until an entry is chosen or the menu is left.
    void executeLoop(TEvent& e, ExecState& st);
    void executeMouse(TEvent& e, ExecState& st);
    void executeKey(TEvent& e, ExecState& st);
    // A letter or Alt letter of an entry, or a hot key of the whole tree.
    void executeLetter(TEvent& e, ExecState& st);
    void executeCommand(TEvent& e, ExecState& st);
    // The current entry chosen: its command is the result, its submenu opens.
    void executeCurrent(TEvent& e, ExecState& st);
    // Opens current's submenu below it and runs it; returns its result.
    ushort executeSubMenu();
    // Puts the event back and runs the menu modally; a chosen enabled command
    // is put as a command event.
    void doSelect(TEvent& event);
};

// The menu bar: " title " after " title ", from column 1.
class TMenuBar : public TMenuView {
public:
    TMenuBar(const TRect& bounds, TMenu* aMenu);
    TMenuBar(const TRect& bounds, TSubMenu& aMenu);
    // Frees the menu tree.
    ~TMenuBar() override;

    void draw() override;
    TRect getItemRect(TMenuItem* item) override;
};

// A drop-down box with a frame and a shadow; hints right-aligned.
class TMenuBox : public TMenuView {
public:
    // The box takes the size its entries need, placed at bounds.a and kept
    // inside bounds.
    TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);

    void draw() override;
    TRect getItemRect(TMenuItem* item) override;
};
