#pragma once
// Menu data: entries, submenus and the lists that hold them.
//
// A menu tree is written as a sum of entries that the menu takes over:
//   *new TSubMenu("~F~ile", kbAltF) +
//       *new TMenuItem("~O~pen", cmOpen, kbF3, hcNoContext, "F3") +
//       newLine() +
//       *new TMenuItem("E~x~it", cmQuit, kbAltX, hcNoContext, "Alt-X") +
//   *new TSubMenu("~H~elp", kbAltH) + ...
#include "tui/commands.h"
#include "tui/keys.h"
#include "tui/types.h"

class TMenu;

class TMenuItem {
public:
    // An entry that sends aCommand. The texts are copied; param is the hint
    // shown at the entry's right edge (for example "F3"). The entry starts
    // disabled when its command is disabled now.
    TMenuItem(const char* aName, ushort aCommand, ushort aKeyCode, ushort aHelpCtx = hcNoContext,
              const char* p = nullptr, TMenuItem* aNext = nullptr);
    // An entry that opens aSubMenu (taken over).
    TMenuItem(const char* aName, ushort aKeyCode, TMenu* aSubMenu, ushort aHelpCtx = hcNoContext,
              TMenuItem* aNext = nullptr);
    // Frees the texts and the submenu, not the entries after this one.
    virtual ~TMenuItem();
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    // Appends aNext at the end of the chain that starts here.
    void append(TMenuItem* aNext);

    TMenuItem* next = nullptr;
    const char* name = nullptr;   // 0 for a separator line
    ushort command = 0;           // 0 for a submenu
    // Whether the command was disabled when last looked at; refreshed on
    // cmCommandSetChanged by the menu views.
    Boolean disabled = False;
    ushort keyCode = kbNoKey;
    ushort helpCtx = hcNoContext;
    const char* param = nullptr;   // hint text (entries with a command)
    TMenu* subMenu = nullptr;      // entries without a command
};

// A submenu title; the entries added to it with + form its menu.
class TSubMenu : public TMenuItem {
public:
    TSubMenu(const char* aName, ushort aKeyCode, ushort aHelpCtx = hcNoContext);
};

// A list of entries; deflt is the one highlighted when the menu opens.
class TMenu {
public:
    TMenu() = default;
    explicit TMenu(TMenuItem& itemList) : items(&itemList), deflt(&itemList) {}
    TMenu(TMenuItem& itemList, TMenuItem& theDefault) : items(&itemList), deflt(&theDefault) {}
    // Frees every entry of the list.
    ~TMenu();
    TMenu(const TMenu&) = delete;
    TMenu& operator=(const TMenu&) = delete;

    TMenuItem* items = nullptr;
    TMenuItem* deflt = nullptr;
};

// A separator line.
TMenuItem& newLine();

// Adds i to the last submenu of the chain s.
TSubMenu& operator+(TSubMenu& s, TMenuItem& i);
// Appends s2 (a further submenu) to the chain s1.
TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2);
// Appends i2 to the chain i1.
TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2);
