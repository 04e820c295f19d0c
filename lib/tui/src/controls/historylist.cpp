// The history lists: one store for all ids, newest entries at the end.
#include <deque>
#include <string>
#include "tui/history.h"

ushort historySize = 1024;

namespace {

struct Entry {
    uchar id;
    std::string text;
};

std::deque<Entry>& store() {
    static std::deque<Entry> entries;
    return entries;
}

// What an entry costs of historySize: its text and two bytes of bookkeeping,
// as the lists were once packed into one block.
size_t cost(const Entry& e) {
    return e.text.size() + 2;
}

}  // namespace

void historyAdd(uchar id, const char* str) {
    if (str == nullptr || *str == '\0')
        return;
    auto& entries = store();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->id == id && it->text == str) {
            entries.erase(it);
            break;
        }
    }
    entries.push_back(Entry{id, str});
    size_t used = 0;
    for (const Entry& e : entries)
        used += cost(e);
    // The oldest entries make room; the newest always stays.
    while (used > historySize && entries.size() > 1) {
        used -= cost(entries.front());
        entries.pop_front();
    }
}

ushort historyCount(uchar id) {
    ushort n = 0;
    for (const Entry& e : store())
        if (e.id == id)
            ++n;
    return n;
}

const char* historyStr(uchar id, int index) {
    if (index < 0)
        return nullptr;
    auto& entries = store();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->id == id && index-- == 0)
            return it->text.c_str();
    return nullptr;
}

void clearHistory() {
    store().clear();
}

void initHistory() {
    clearHistory();
}

void doneHistory() {
    clearHistory();
}
