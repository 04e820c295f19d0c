// The editor's default dialog: every question is answered with cancel.
#include "tui/editor.h"

ushort defEditorDialog(int, ...) { return cmCancel; }
