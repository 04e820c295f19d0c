#pragma once
// The thread's message queue: posted messages, input, the quit flag.
#include <deque>
#include <map>

#include <win32/base.h>

#include "backend.h"

namespace win32::detail {

struct MessageQueue {
    std::deque<MSG> posted;
    std::deque<InputEvent> input;
    std::deque<MSG> translatedInput;   // input already turned into messages (PeekMessage without removal)
    bool quit = false;
    int quitCode = 0;
    bool leftDown = false;
    bool altDown = false;
    bool shiftDown = false;
    POINT cursor{0, 0};
    std::map<WPARAM, char> keyCharacters;   // what the last press of a key produced
    // The last left press, for synthesized double clicks.
    HWND lastPressWindow = nullptr;
    LRESULT lastPressHit = 0;
    DWORD lastPressTime = 0;
    POINT lastPressPoint{0, 0};
};

MessageQueue& queue();

// Removes one message (or peeks it) the way GetMessageA orders them.
bool takeMessage(MSG* message, HWND filter, UINT filterMin, UINT filterMax, bool remove);

} // namespace win32::detail
