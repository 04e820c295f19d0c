/*
 * Defines the event record that views receive: TEvent's what field holds one evXxx bit, which
 * selects the union member (mouse, keyDown or message) that carries the data. The mask constants
 * let a handler test a whole class of events with a single AND.
 */
#pragma once
// Events: what the framework's views receive.
#include "tui/types.h"
#include "tui/keys.h"

constexpr ushort evNothing = 0x0000;
constexpr ushort evMouseDown = 0x0001;
constexpr ushort evMouseUp = 0x0002;
constexpr ushort evMouseMove = 0x0004;
constexpr ushort evMouseAuto = 0x0008;
constexpr ushort evKeyDown = 0x0010;
constexpr ushort evMouseWheel = 0x0020;
constexpr ushort evCommand = 0x0100;
constexpr ushort evBroadcast = 0x0200;

// 0x002F is 0x01|0x02|0x04|0x08|0x20, the five mouse bits, so it leaves out evKeyDown (0x10).
constexpr ushort evMouse = 0x002F;
constexpr ushort evKeyboard = 0x0010;
// Covers evCommand, evBroadcast and every other bit of the high byte.
constexpr ushort evMessage = 0xFF00;

constexpr ushort mbLeftButton = 0x01;
constexpr ushort mbRightButton = 0x02;
constexpr ushort mbMiddleButton = 0x04;

constexpr ushort meMouseMoved = 0x01;
constexpr ushort meDoubleClick = 0x02;

struct MouseEventType {
    TPoint where;
    ushort eventFlags;
    ushort controlKeyState;
    uchar buttons;
};

struct CharScanType {
    uchar charCode;
    uchar scanCode;
};

struct KeyDownEvent {
    // keyCode overlays charScan, so which of its bytes is charCode depends on the platform's byte
    // order.
    union {
        ushort keyCode;
        CharScanType charScan;
    };
    ushort controlKeyState;
};

struct MessageEvent {
    ushort command;
    union {
        void* infoPtr;
        long infoLong;
        ushort infoWord;
        short infoInt;
        uchar infoByte;
        char infoChar;
    };
};

struct TEvent {
    ushort what = evNothing;
    // The initializer keeps TEvent default-constructible (TPoint has member
    // initializers); a new event starts zeroed.
    union {
        MouseEventType mouse{};
        KeyDownEvent keyDown;
        MessageEvent message;
    };
};
