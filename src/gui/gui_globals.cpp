/*
 * Defines the graphical front end's shared globals, each starting empty, null or zeroed.
 */
#include "gui/gui_globals.h"

namespace vintor {

std::string guiWindowTitle;
std::vector<std::string>* guiCaptionList = nullptr;
HWND guiWindow = nullptr;
HINSTANCE guiInstance = nullptr;
WNDCLASSEXA guiWindowClass{};
MSG guiMessage{};

} // namespace vintor
