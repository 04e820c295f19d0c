#pragma once
// The source editor's questions and reports: the framework's standard editor
// dialogs, but the question before overwriting a file that another program
// changed is asked in the catalog's language.
#include <tui/tv.h>

namespace vintor {

// An editor dialog function (TEditor::editorDialog) for the desktop.
ushort desktopEditorDialog(int dialog, ...);

} // namespace vintor
