#pragma once
// The source editor window: the framework's edit window on a file, closed by
// Esc. A modified editor asks whether to save before it closes.
#include "desktop/console_application.h"

namespace vintor {

class ConsoleApplication::MyMemoEditor : public TEditWindow {
public:
    // Installs the desktop's editor dialogs (the framework's standard ones,
    // one question in the catalog's language) before the file is loaded, so
    // that questions and read and write errors are shown.
    MyMemoEditor(const TRect& bounds, const char* fileName);
    ~MyMemoEditor() override;
    void handleEvent(TEvent& event) override;
};

// The newest source editor window, or null; it never owns the window.
extern ConsoleApplication::MyMemoEditor* currentEditor;

} // namespace vintor
