#pragma once
// TInputLine: a one-line text input. Its data is limit bytes: at most
// limit - 1 characters and a terminating zero.
#include "tui/view.h"

// Passive, active, selected text, arrows.
#define cpInputLine "\x13\x13\x14\x15"

class TInputLine : public TView {
public:
    TInputLine(const TRect& bounds, int limit);
    ~TInputLine() override;

    ushort dataSize() override;
    void draw() override;
    void getData(void* rec) override;
    // Copies the text up to its zero (at most limit - 1 bytes) and selects it whole.
    void setData(void* rec) override;
    TPalette& getPalette() const override;
    // Editing keys, Shift selection, the mouse, and cmCut/cmCopy/cmPaste with
    // the framework's clipboard. Enter, Esc and Tab are left to the owner.
    void handleEvent(TEvent& event) override;
    void selectAll(Boolean enable);
    // Selecting the line selects its text whole.
    void setState(ushort aState, Boolean enable) override;

    const char* streamableName() const override { return name; }
    static const char* const name;

    char* data;
    int maxLen;
    int curPos = 0;
    int firstPos = 0;
    int selStart = 0;
    int selEnd = 0;

    static const char rightArrow;
    static const char leftArrow;

private:
    Boolean canScroll(int delta);
    int mouseDelta(TEvent& event);
    int mousePos(TEvent& event);
    void deleteSelect();
    void insertText(const char* text, int length);
    void adjustSelectBlock(int anchor);
    int prevWord(int pos);
    int nextWord(int pos);
    int length() const;
    // The parts of handleEvent(), one kind of event each.
    void handleMouse(TEvent& event);
    // A press on an arrow scrolls while held; elsewhere a drag selects.
    void scrollByMouse(TEvent& event, int delta);
    void selectByMouse(TEvent& event);
    void handleCommand(TEvent& event);
    void pasteLine(TEvent& event);
    void handleKey(TEvent& event);
    // A cursor or deleting key, or a character typed; False if not one.
    bool moveOrDelete(ushort key);
    bool typeChar(uchar c);
    // Scrolls the cursor into view, redraws and takes the event.
    void scrollToCursor(TEvent& event);
};
