#pragma once
// Editor internals shared between the editor's source files.
#include <cctype>
#include <exception>
#include "tui/editor.h"
#include "tui/types.h"

// Columns the horizontal bar offers at least (the longest line known widens it).
constexpr int maxLineLength = 256;

// The letters of a word, for word steps and whole-word searches.
inline bool isWordChar(char ch) {
    const auto c = static_cast<uchar>(ch);
    // ASCII letters and digits, '_', and the accented letters of code page 437.
    return std::isalnum(c) || c == '_' || (c >= 0x80 && c <= 0xA5) || c == 0xE1;
}

// Holds the editor's drawing back for a scope (TEditor::lock), as TGroupLock
// does for a group. The last unlock brings the screen up to date. When an
// exception leaves the scope the count is still taken back but nothing is
// drawn, since drawing may throw and a destructor must not throw while an
// exception unwinds; what was marked is drawn by the next update.
class TEditor::Lock {
public:
    explicit Lock(TEditor* e) : editor(e), exceptions(std::uncaught_exceptions()) { editor->lock(); }
    ~Lock() noexcept(false) {
        if (std::uncaught_exceptions() > exceptions)
            --editor->lockCount;
        else
            editor->unlock();
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    TEditor* editor;
    int exceptions;
};
