// The editor window on the current source file.
#include "source_file.h"

#include "desktop/my_memo_editor.h"
#include "workspace/workspace_globals.h"

namespace vintor {

void openCurrentSourceFile() {
    auto* editor = new ConsoleApplication::MyMemoEditor(TRect(23, 1, 72, 21), currentSourceFile.c_str());
    currentEditor = editor;
    // A refused editor is disposed of, which clears currentEditor again.
    if (TView* accepted = TProgram::application->validView(editor))
        TProgram::deskTop->insert(accepted);
}

} // namespace vintor
