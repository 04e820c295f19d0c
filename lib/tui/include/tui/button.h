#pragma once
// TButton: a push button. It is pressed by a click, Space while focused,
// Alt and its '~' letter, the plain letter in the post-process phase, or the
// cmDefault broadcast while it is the default button.
#include "tui/view.h"

constexpr ushort bfNormal = 0x00, bfDefault = 0x01, bfLeftJust = 0x02, bfBroadcast = 0x04,
                 bfGrabFocus = 0x08;

// Normal, default, selected, disabled text; shortcut (3x); shadow.
#define cpButton "\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F"

class TButton : public TView {
public:
    TButton(const TRect& bounds, const char* aTitle, ushort aCommand, ushort aFlags);
    ~TButton() override;

    void draw() override;
    void drawState(Boolean down);
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void makeDefault(Boolean enable);
    // Broadcasts cmRecordHistory to the owner, then puts the command (or
    // broadcasts it with bfBroadcast).
    virtual void press();
    void setState(ushort aState, Boolean enable) override;

    const char* title;   // owned (newStr)
    ushort command;
    ushort flags;
    Boolean amDefault;

    static const char* const shadows;   // "\xDC\xDB\xDF"
    static const char* const markers;   // "[]"

private:
    void drawTitle(TDrawBuffer& b, int s, int i, TAttrPair cButton, Boolean down);
};
