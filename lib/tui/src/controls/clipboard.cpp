/*
 * One process-wide text kept in a function-local static string; setText replaces it (null text
 * gives empty) and text returns it.
 */
#include "tui/clipboard.h"

namespace {
std::string& store() {
    static std::string s;
    return s;
}
}  // namespace

void TClipboard::setText(const char* text, size_t length) {
    if (text == nullptr)
        length = 0;
    store().assign(text ? text : "", length);
}

const std::string& TClipboard::text() {
    return store();
}
