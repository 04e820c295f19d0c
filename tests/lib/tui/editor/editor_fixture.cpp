/*
 * Sets up the editor tests: each test gets a fresh desktop application, cleared hook state and
 * clipboard, and afterwards regains the editor's dialog function and flags as they were. Windows
 * open through validView, and the headless screen is pumped after each step so drawing happens as
 * in the event loop.
 */
#include "editor_fixture.h"

#include <cstdarg>
#include <cstring>

namespace vintor::test {

ushort Hook::dialog(int code, ...) {
    asked.push_back(code);
    va_list arg;
    va_start(arg, code);
    // What follows the code depends on it: a name buffer for edSaveAs, filled with at most maxPath
    // characters, or a find or replace record.
    if (code == edSaveAs) {
        char* name = va_arg(arg, char*);
        strnzcpy(name, saveAsName.c_str(), TFileEditor::maxPath);
    } else if (code == edFind) {
        *va_arg(arg, TFindDialogRec*) = find;
    } else if (code == edReplace) {
        *va_arg(arg, TReplaceDialogRec*) = replace;
    }
    va_end(arg);
    // An empty answer list cancels every further question.
    if (answers.empty()) return cmCancel;
    const ushort a = answers.front();
    answers.pop_front();
    return a;
}

void EditorTest::SetUp() {
    savedDialog = TEditor::editorDialog;
    savedFlags = TEditor::editorFlags;
    Hook::asked.clear();
    Hook::answers.clear();
    Hook::saveAsName.clear();
    TClipboard::clear();
    app = new App;
}

void EditorTest::TearDown() {
    TObject::destroy(app);
    TEditor::editorDialog = savedDialog;
    TEditor::editorFlags = savedFlags;
}

TEditWindow* EditorTest::open(const std::filesystem::path& file) {
    auto* w = static_cast<TEditWindow*>(
        TProgram::application->validView(new TEditWindow(TRect(0, 0, 60, 20), file.c_str(), 0)));
    // validView gives null for a refused window, and window is null with it.
    if (w) TProgram::deskTop->insert(w);
    window = w;
    screen.pump();
    return w;
}

TEditWindow* EditorTest::openText(const std::string& text) {
    open("");
    ed()->setText(text);
    screen.pump();
    return window;
}

void EditorTest::keys(std::initializer_list<ushort> codes, ushort shift) {
    // All keys are queued before a single pump.
    for (ushort k : codes) screen.key(k, shift);
    screen.pump();
}

}  // namespace vintor::test
