// The focused entry of a list box as a string.
#include "list_text.h"

#include <vector>

#include <tui/tv.h>

namespace vintor {

std::string focusedListText(TListBox* list, short maxChars) {
    if (!list || !list->list() || list->list()->getCount() == 0 || list->range == 0)
        return {};
    std::vector<char> text(static_cast<size_t>(maxChars) + 1, '\0');
    list->getText(text.data(), list->focused, maxChars);
    return std::string(text.data());
}

} // namespace vintor
