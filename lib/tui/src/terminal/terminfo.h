#pragma once
// Reading curses' current terminal description (terminfo).
#include <functional>
#include <string>

// A string capability without its padding delays; empty when the entry does
// not have it.
std::string terminfoString(const char* name);
// A boolean capability.
bool terminfoFlag(const char* name);
// A numeric capability, or -1.
int terminfoNumber(const char* name);
// A parameterised string capability expanded with its parameters; empty
// when `capability` is.
std::string terminfoExpand(const std::string& capability, int a, int b = 0);
// Runs `use` with the entry of the terminal named `term` as the current
// description, and puts the one before back. False, without running it,
// when there is no such entry.
bool withTerminfoEntry(const char* term, const std::function<void()>& use);
