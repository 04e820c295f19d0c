/*
 * Key and control-key state constants that keyboard and mouse events carry, to be compared with an
 * event's whole key code or tested bit by bit against its state word, plus helpers that map
 * characters to Alt-letter codes and back and find a label's hot key.
 */
#pragma once
// Key codes: high byte the PC scan code, low byte the character code.
#include "tui/types.h"

// Control-key state bits of keyboard and mouse events.
constexpr ushort kbRightShift = 0x0001;
constexpr ushort kbLeftShift = 0x0002;
// Both Shift bits together, so a test with & matches either key: a state of 0x0002 & kbShift is
// nonzero.
constexpr ushort kbShift = kbLeftShift | kbRightShift;
constexpr ushort kbCtrlShift = 0x0004;
constexpr ushort kbAltShift = 0x0008;
constexpr ushort kbScrollState = 0x0010;
// Each state bit is distinct, so one state word can hold several at once, for example 0x0024 is
// kbNumState with kbCtrlShift.
constexpr ushort kbNumState = 0x0020;
constexpr ushort kbCapsState = 0x0040;
constexpr ushort kbInsState = 0x0080;

constexpr ushort kbNoKey = 0x0000;

// A Ctrl letter's code is its place in the alphabet with a zero scan byte. Compare whole codes:
// kbCtrlH 0x0008 and kbBack 0x0E08 share the character byte, as do kbCtrlM 0x000D and kbEnter
// 0x1C0D.
constexpr ushort kbCtrlA = 0x0001, kbCtrlB = 0x0002, kbCtrlC = 0x0003, kbCtrlD = 0x0004,
                 kbCtrlE = 0x0005, kbCtrlF = 0x0006, kbCtrlG = 0x0007, kbCtrlH = 0x0008,
                 kbCtrlI = 0x0009, kbCtrlJ = 0x000A, kbCtrlK = 0x000B, kbCtrlL = 0x000C,
                 kbCtrlM = 0x000D, kbCtrlN = 0x000E, kbCtrlO = 0x000F, kbCtrlP = 0x0010,
                 kbCtrlQ = 0x0011, kbCtrlR = 0x0012, kbCtrlS = 0x0013, kbCtrlT = 0x0014,
                 kbCtrlU = 0x0015, kbCtrlV = 0x0016, kbCtrlW = 0x0017, kbCtrlX = 0x0018,
                 kbCtrlY = 0x0019, kbCtrlZ = 0x001A;

// kbBack and kbCtrlBack share scan byte 0x0E and differ only in the character byte, 0x08 against
// 0x7F.
constexpr ushort kbEsc = 0x011B, kbAltSpace = 0x0200, kbCtrlIns = 0x0400, kbShiftIns = 0x0500,
                 kbCtrlDel = 0x0600, kbShiftDel = 0x0700, kbAltBack = 0x0800, kbBack = 0x0E08,
                 kbCtrlBack = 0x0E7F, kbShiftTab = 0x0F00, kbTab = 0x0F09, kbCtrlEnter = 0x1C0A,
                 kbEnter = 0x1C0D, kbGrayMinus = 0x4A2D, kbGrayPlus = 0x4E2B;

// Alt letters have character byte 0 and follow the keyboard rows: Q to P are 0x10 to 0x19, A to L
// 0x1E to 0x26, Z to M 0x2C to 0x32.
constexpr ushort kbAltQ = 0x1000, kbAltW = 0x1100, kbAltE = 0x1200, kbAltR = 0x1300,
                 kbAltT = 0x1400, kbAltY = 0x1500, kbAltU = 0x1600, kbAltI = 0x1700,
                 kbAltO = 0x1800, kbAltP = 0x1900, kbAltA = 0x1E00, kbAltS = 0x1F00,
                 kbAltD = 0x2000, kbAltF = 0x2100, kbAltG = 0x2200, kbAltH = 0x2300,
                 kbAltJ = 0x2400, kbAltK = 0x2500, kbAltL = 0x2600, kbAltZ = 0x2C00,
                 kbAltX = 0x2D00, kbAltC = 0x2E00, kbAltV = 0x2F00, kbAltB = 0x3000,
                 kbAltN = 0x3100, kbAltM = 0x3200;

// F11 and F12 leave the sequence: after F10 at 0x4400 they take 0x8500 and 0x8600, and the Shift,
// Ctrl and Alt forms of them take 0x8700 to 0x8C00.
constexpr ushort kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00, kbF5 = 0x3F00,
                 kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200, kbF9 = 0x4300, kbF10 = 0x4400,
                 kbF11 = 0x8500, kbF12 = 0x8600;
constexpr ushort kbShiftF1 = 0x5400, kbShiftF2 = 0x5500, kbShiftF3 = 0x5600, kbShiftF4 = 0x5700,
                 kbShiftF5 = 0x5800, kbShiftF6 = 0x5900, kbShiftF7 = 0x5A00, kbShiftF8 = 0x5B00,
                 kbShiftF9 = 0x5C00, kbShiftF10 = 0x5D00, kbShiftF11 = 0x8700, kbShiftF12 = 0x8800;
constexpr ushort kbCtrlF1 = 0x5E00, kbCtrlF2 = 0x5F00, kbCtrlF3 = 0x6000, kbCtrlF4 = 0x6100,
                 kbCtrlF5 = 0x6200, kbCtrlF6 = 0x6300, kbCtrlF7 = 0x6400, kbCtrlF8 = 0x6500,
                 kbCtrlF9 = 0x6600, kbCtrlF10 = 0x6700, kbCtrlF11 = 0x8900, kbCtrlF12 = 0x8A00;
constexpr ushort kbAltF1 = 0x6800, kbAltF2 = 0x6900, kbAltF3 = 0x6A00, kbAltF4 = 0x6B00,
                 kbAltF5 = 0x6C00, kbAltF6 = 0x6D00, kbAltF7 = 0x6E00, kbAltF8 = 0x6F00,
                 kbAltF9 = 0x7000, kbAltF10 = 0x7100, kbAltF11 = 0x8B00, kbAltF12 = 0x8C00;

constexpr ushort kbHome = 0x4700, kbUp = 0x4800, kbPgUp = 0x4900, kbLeft = 0x4B00,
                 kbRight = 0x4D00, kbEnd = 0x4F00, kbDown = 0x5000, kbPgDn = 0x5100,
                 kbIns = 0x5200, kbDel = 0x5300;
// kbCtrlPgUp, kbCtrlUp and kbCtrlDown lie outside the 0x72 to 0x77 run of the other Ctrl keys.
constexpr ushort kbCtrlPrtSc = 0x7200, kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400,
                 kbCtrlEnd = 0x7500, kbCtrlPgDn = 0x7600, kbCtrlHome = 0x7700,
                 kbCtrlPgUp = 0x8400, kbCtrlUp = 0x8D00, kbCtrlDown = 0x9100;

constexpr ushort kbAlt1 = 0x7800, kbAlt2 = 0x7900, kbAlt3 = 0x7A00, kbAlt4 = 0x7B00,
                 kbAlt5 = 0x7C00, kbAlt6 = 0x7D00, kbAlt7 = 0x7E00, kbAlt8 = 0x7F00,
                 kbAlt9 = 0x8000, kbAlt0 = 0x8100, kbAltMinus = 0x8200, kbAltEqual = 0x8300;

// The Alt-letter code of a character, and the character of an Alt-letter code
// (0 when the code is none).
ushort getAltCode(char c);
char getAltChar(ushort keyCode);
// The upper-cased letter after the first '~' of a text, or 0.
char hotKey(const char* text);
