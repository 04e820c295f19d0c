#pragma once
// The text of a list box's focused entry, safe on an empty list.
#include <string>

class TListBox;

namespace vintor {

// At most maxChars characters of the focused entry; "" when the list has no
// entries (the list box itself would end the process on an empty collection).
std::string focusedListText(TListBox* list, short maxChars);

} // namespace vintor
