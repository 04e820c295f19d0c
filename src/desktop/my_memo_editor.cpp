// The source editor window.
#include "desktop/my_memo_editor.h"

#include "editor_dialogs.h"

namespace vintor {

ConsoleApplication::MyMemoEditor* currentEditor = nullptr;

namespace {

const char* withStandardEditorDialogs(const char* fileName) {
    TEditor::editorDialog = desktopEditorDialog;
    return fileName;
}

} // namespace

ConsoleApplication::MyMemoEditor::MyMemoEditor(const TRect& bounds, const char* fileName)
    : TEditWindow(bounds, withStandardEditorDialogs(fileName), wnNoNumber) {}

ConsoleApplication::MyMemoEditor::~MyMemoEditor() {
    if (currentEditor == this)
        currentEditor = nullptr;
}

void ConsoleApplication::MyMemoEditor::handleEvent(TEvent& event) {
    // The edit window's handling: the window's, and its title after a save
    // under a new name.
    TEditWindow::handleEvent(event);
    if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) {
        clearEvent(event);
        // The close step asks a modified editor whether to save; Cancel keeps it.
        close();
    }
}

} // namespace vintor
