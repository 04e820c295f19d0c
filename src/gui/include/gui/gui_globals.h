#pragma once
// Process-wide values of the graphical front end, shared with the process
// entry that runs the tool window's message loop.
#include <string>
#include <vector>

#include <windows.h>

namespace vintor {

extern std::string guiWindowTitle;                  // drawn in the tool window's title strip when not empty
extern std::vector<std::string>* guiCaptionList;    // captions of the strip; set only while the entry runs the loop
extern HWND guiWindow;                              // the tool window
extern HINSTANCE guiInstance;                       // the module, set by registerGuiWindow
extern WNDCLASSEXA guiWindowClass;                  // the tool window's class record, for the registration
extern MSG guiMessage;                              // the message record of the tool window's loop

} // namespace vintor
