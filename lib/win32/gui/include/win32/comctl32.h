#pragma once
// comctl32: the common controls. The one control the program uses, the push
// button, is a class of user32 here and always present.
#include <win32/base.h>

void InitCommonControls();
