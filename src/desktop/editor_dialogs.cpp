// The source editor's dialogs on the desktop.
#include "editor_dialogs.h"

#include <cstdarg>
#include <string>

#include <win32/file_names.h>

#include "shared/message_catalog.h"

namespace vintor {

ushort desktopEditorDialog(int dialog, ...) {
    va_list args;
    va_start(args, dialog);
    ushort result;
    if (dialog == edFileChanged) {
        // The name, then the catalog's question, as the framework's save question has it.
        const std::string text = win32::screenName(va_arg(args, char*)) + " " + getMessage(msgFileChanged);
        result = messageBox(text.c_str(), mfWarning | mfYesNoCancel);
    } else {
        result = vstdEditorDialog(dialog, args);
    }
    va_end(args);
    return result;
}

} // namespace vintor
