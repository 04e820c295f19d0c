// The editor's key map: WordStar keys and the PC's cursor keys become the
// editor's commands; Ctrl-Q picks the next key from a second map.
#include "tui/editor.h"
#include "tui/keys.h"

namespace {

struct KeyBinding {
    ushort key;
    ushort command;
};
constexpr ushort prefixQ = 0xFF02;   // Ctrl-Q: the next key picks from quickKeys

constexpr KeyBinding firstKeys[] = {
    {kbCtrlA, cmWordLeft},   {kbCtrlC, cmPageDown},     {kbCtrlD, cmCharRight},
    {kbCtrlE, cmLineUp},     {kbCtrlF, cmWordRight},    {kbCtrlG, cmDelChar},
    {kbCtrlH, cmBackSpace},  {kbCtrlL, cmSearchAgain},  {kbCtrlM, cmNewLine},
    {kbCtrlQ, prefixQ},      {kbCtrlR, cmPageUp},       {kbCtrlS, cmCharLeft},
    {kbCtrlT, cmDelWord},    {kbCtrlU, cmUndo},         {kbCtrlV, cmInsMode},
    {kbCtrlX, cmLineDown},   {kbCtrlY, cmDelLine},      {kbLeft, cmCharLeft},
    {kbRight, cmCharRight},  {kbCtrlLeft, cmWordLeft},  {kbCtrlRight, cmWordRight},
    {kbHome, cmLineStart},   {kbEnd, cmLineEnd},        {kbUp, cmLineUp},
    {kbDown, cmLineDown},    {kbPgUp, cmPageUp},        {kbPgDn, cmPageDown},
    {kbCtrlPgUp, cmTextStart}, {kbCtrlPgDn, cmTextEnd}, {kbIns, cmInsMode},
    {kbDel, cmDelChar},      {kbShiftIns, cmPaste},     {kbShiftDel, cmCut},
    {kbCtrlIns, cmCopy},     {kbCtrlDel, cmClear},
};
constexpr KeyBinding quickKeys[] = {
    {'A', cmReplace}, {'C', cmTextEnd},  {'D', cmLineEnd},  {'F', cmFind},
    {'H', cmDelStart}, {'R', cmTextStart}, {'S', cmLineStart}, {'Y', cmDelEnd},
};

// Bindings without a scan code match the character code alone, so that
// Ctrl-H and Backspace, Ctrl-M and Enter are the same key.
template <size_t N>
ushort lookUp(const KeyBinding (&map)[N], ushort key) {
    for (const KeyBinding& b : map) {
        if ((b.key & 0xFF00) == 0 ? (key & 0xFF) == b.key && (key & 0xFF) != 0 : key == b.key)
            return b.command;
    }
    return 0;
}

}  // namespace

void TEditor::convertKey(TEvent& event) {
    ushort key = event.keyDown.keyCode;
    ushort command;
    if (keyState != 0) {
        uchar low = uchar(key & 0xFF);
        if (low >= 0x01 && low <= 0x1A) low += 0x40;   // Ctrl-Q Ctrl-F as Ctrl-Q F
        if (low >= 'a' && low <= 'z') low -= 0x20;
        command = lookUp(quickKeys, low);
        keyState = 0;
    } else {
        command = lookUp(firstKeys, key);
    }
    if (command == prefixQ) {
        keyState = 1;
        clearEvent(event);
    } else if (command != 0) {
        event.what = evCommand;
        event.message.command = command;
        event.message.infoPtr = nullptr;
    }
}
