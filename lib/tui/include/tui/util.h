#pragma once
// Small string helpers of the framework.
#include <cstddef>
#include "tui/types.h"

// A new[] copy of a text (length plus one bytes), or 0 for a null text.
char* newStr(const char* s);
// The length of a text without its '~' markers.
int cstrlen(const char* s);
// Copies at most size-1 bytes and always terminates (size > 0).
void strnzcpy(char* dest, const char* src, size_t size);
// WordStar control keys (Ctrl-S, Ctrl-D, ...) as the cursor keys they stand for.
ushort ctrlToArrow(ushort keyCode);
