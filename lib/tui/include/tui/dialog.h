/*
 * Declares a window meant to hold controls. It offers a choice of three 32-entry palettes and
 * overrides event handling and command validation, and it streams under its static name.
 */
#pragma once
// TDialog: a window for controls; Esc cancels, Enter presses the default button.
#include "tui/window.h"

constexpr short dpBlueDialog = 0, dpCyanDialog = 1, dpGrayDialog = 2;

// Each of the three dialog palettes maps the dialog's 32 entries onto its own run of 32
// consecutive numbers: gray starts at 0x20, blue at 0x40 and cyan at 0x60.
#define cpGrayDialog                                                                      \
    "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"                     \
    "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F"
#define cpBlueDialog                                                                      \
    "\x40\x41\x42\x43\x44\x45\x46\x47\x48\x49\x4A\x4B\x4C\x4D\x4E\x4F"                     \
    "\x50\x51\x52\x53\x54\x55\x56\x57\x58\x59\x5A\x5B\x5C\x5D\x5E\x5F"
#define cpCyanDialog                                                                      \
    "\x60\x61\x62\x63\x64\x65\x66\x67\x68\x69\x6A\x6B\x6C\x6D\x6E\x6F"                     \
    "\x70\x71\x72\x73\x74\x75\x76\x77\x78\x79\x7A\x7B\x7C\x7D\x7E\x7F"

class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, const char* aTitle);

    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    Boolean valid(ushort command) override;

    const char* streamableName() const override { return name; }
    static const char* const name;
};
