#pragma once
// Opening the current source file of the catalog's sixth panel in an editor.

namespace vintor {

// A new source editor window on currentSourceFile at (23, 1, 72, 21) of the
// desktop; it becomes the current editor unless the framework refuses it.
void openCurrentSourceFile();

} // namespace vintor
