// The framework's standard editor dialogs, for programs that install them.
#include <cstdarg>
#include <cstring>
#include "tui/desktop.h"
#include "tui/editor.h"
#include "tui/filedialog.h"
#include "tui/msgbox.h"
#include "tui/program.h"
#include "win32/file_names.h"

static_assert(TFileEditor::maxPath >= MAXPATH, "the file dialog writes MAXPATH bytes into the file name");

namespace {

// Shows a file dialog seeded with fileName and copies the chosen name back only when the dialog
// was not cancelled. It returns the command that ended the dialog, or cmCancel when validView
// gives no view.
ushort saveAsDialog(char* fileName) {
    TView* d = TProgram::application->validView(
        new TFileDialog("*", "Save file as", "~N~ame", fdOKButton, 101));
    if (!d) return cmCancel;
    // fileName is also the buffer getData fills, so it must hold MAXPATH bytes, as the
    // static_assert above requires of the editor's buffer.
    d->setData(fileName);
    const ushort result = TProgram::deskTop->execView(d);
    if (result != cmCancel) d->getData(fileName);
    // The dialog is destroyed on every path that ran it, cancelled or not.
    TObject::destroy(d);
    return result;
}

// A 40 by 7 box is centred across the top, from row 1. If the cursor is at or above the row below
// the box, the box moves to the bottom, two rows above the desktop's end. On a 25-row desktop it
// moves by 25 - 8 - 2 = 15, to rows 16 to 23.
ushort replacePrompt(const TPoint& cursor) {
    // A box above or below the cursor, never over it.
    TRect r(0, 1, 40, 8);
    r.move((TProgram::deskTop->size.x - r.b.x) / 2, 0);
    TPoint t = TProgram::deskTop->makeGlobal(r.b);
    ++t.y;
    if (cursor.y <= t.y) r.move(0, TProgram::deskTop->size.y - r.b.y - 2);
    return messageBoxRect(r, "Replace this occurrence?", mfYesNoCancel | mfInformation);
}

// A file's path as the boxes show it.
std::string shown(const char* path) { return win32::screenName(path); }

}  // namespace

// The extra arguments must be exactly the ones vstdEditorDialog reads for that dialog code.
ushort stdEditorDialog(int dialog, ...) {
    va_list arg;
    va_start(arg, dialog);
    const ushort result = vstdEditorDialog(dialog, arg);
    va_end(arg);
    return result;
}

// Reads each code's arguments with va_arg in order and returns the command that closed the box, or
// cmCancel for codes it does not handle. Most codes take one char* file name. edFileTooLarge takes
// a name and an unsigned long long, edNotSaved a name and an errno int, and edReplacePrompt a
// TPoint*. Passing another type, such as an int size, makes va_arg read garbage.
ushort vstdEditorDialog(int dialog, va_list arg) {
    ushort result = cmCancel;
    switch (dialog) {
    case edOutOfMemory:
        result = messageBox("Not enough memory for this operation.", mfError | mfOKButton);
        break;
    case edReadError:
        result = messageBox(mfError | mfOKButton, "Error reading file %s.", shown(va_arg(arg, char*)).c_str());
        break;
    case edWriteError:
        result = messageBox(mfError | mfOKButton, "Error writing file %s.", shown(va_arg(arg, char*)).c_str());
        break;
    case edCreateError:
        result = messageBox(mfError | mfOKButton, "Error creating file %s.", shown(va_arg(arg, char*)).c_str());
        break;
    case edFileTooLarge: {
        const char* name = va_arg(arg, char*);
        const unsigned long long size = va_arg(arg, unsigned long long);
        result = messageBox(mfError | mfOKButton, "File %s is too large to edit (%llu bytes).", shown(name).c_str(),
                            size);
        break;
    }
    case edNoBackup:
        result = messageBox(mfWarning | mfOKButton, "File %s was saved, but no backup was made.",
                            shown(va_arg(arg, char*)).c_str());
        break;
    case edNotSaved: {
        const char* name = va_arg(arg, char*);
        // An errno value; strerror turns it into the text shown in brackets.
        const int error = va_arg(arg, int);
        result = messageBox(mfError | mfOKButton, "File %s was not saved (%s). The file is unchanged.",
                            shown(name).c_str(), std::strerror(error));
        break;
    }
    case edFileChanged:
        result = messageBox(mfWarning | mfYesNoCancel,
                            "%s has been changed or removed by another program since it was opened. Save anyway?",
                            shown(va_arg(arg, char*)).c_str());
        break;
    case edSaveModify:
        result = messageBox(mfInformation | mfYesNoCancel, "%s has been modified. Save?",
                            shown(va_arg(arg, char*)).c_str());
        break;
    case edSaveUntitled:
        result = messageBox("Save untitled file?", mfInformation | mfYesNoCancel);
        break;
    case edSaveAs:
        // The name is edited in place in the caller's buffer.
        result = saveAsDialog(va_arg(arg, char*));
        break;
    case edSearchFailed:
        result = messageBox("Search string not found.", mfError | mfOKButton);
        break;
    case edReplacePrompt:
        // The cursor point is compared in replacePrompt with the box's bottom in global
        // coordinates.
        result = replacePrompt(*va_arg(arg, TPoint*));
        break;
    default:   // edFind, edReplace: no dialogs of their own here
        break;
    }
    return result;
}
