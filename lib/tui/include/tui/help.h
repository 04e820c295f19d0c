#pragma once
// The help window: a help file's topic in a scrolling view whose cross
// references lead to other topics.
#include "tui/helpfile.h"
#include "tui/scroller.h"
#include "tui/window.h"

class TScrollBar;

// Normal text, cross reference, selected cross reference.
#define cHelpViewer "\x06\x07\x08"
// The help window's entries of the application palette (128-135).
#define cHelpWindow "\x80\x81\x82\x83\x84\x85\x86\x87"

class THelpViewer : public TScroller {
public:
    // Shows the topic of context; owns (and deletes) the help file.
    THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                THelpFile* aHelpFile, ushort context);
    ~THelpViewer() override;

    void changeBounds(const TRect& bounds) override;
    void draw() override;
    TPalette& getPalette() const override;
    // Tab and Shift-Tab select the next and previous cross reference, Enter
    // follows the selected one; a click selects one, a double click follows it.
    void handleEvent(TEvent& event) override;
    void makeSelectVisible(int index);
    void switchToTopic(int context);

    THelpFile* hFile;
    THelpTopic* topic;
    int selected = 1;   // the selected cross reference, from 1 (none when the topic has none)

private:
    void setTopicLimit();
};

class THelpWindow : public TWindow {
public:
    // A centred 50x18 window "Help" on the topic of context; owns the help file.
    THelpWindow(THelpFile* hFile, ushort context);
    TPalette& getPalette() const override;
};
