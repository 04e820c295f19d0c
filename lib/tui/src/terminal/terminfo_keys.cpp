#include "terminfo_keys.h"

#include <string>

#include "terminfo.h"

namespace {

void declare(std::vector<DeclaredKey>& keys, const char* name, TermKey key, int mods = 0) {
    const std::string bytes = terminfoString(name);
    if (bytes.size() < 2 || bytes[0] != '\x1b')
        return;
    for (const DeclaredKey& k : keys)
        if (k.bytes == bytes)
            return;
    DeclaredKey k;
    k.bytes = bytes;
    k.key.key = key;
    k.key.mods = mods;
    keys.push_back(k);
}

TermKey functionKey(int n) { return TermKey(int(TermKey::f1) + n - 1); }

// How many function keys the entry declares (kf1, kf2, ... without a gap).
int functionKeyCount() {
    int n = 0;
    while (n < 63 && !terminfoString(("kf" + std::to_string(n + 1)).c_str()).empty())
        ++n;
    return n;
}

}  // namespace

std::vector<DeclaredKey> terminfoKeys() {
    std::vector<DeclaredKey> keys;
    declare(keys, "kcuu1", TermKey::up);
    declare(keys, "kcud1", TermKey::down);
    declare(keys, "kcub1", TermKey::left);
    declare(keys, "kcuf1", TermKey::right);
    declare(keys, "khome", TermKey::home);
    declare(keys, "kend", TermKey::end);
    declare(keys, "kich1", TermKey::ins);
    declare(keys, "kdch1", TermKey::del);
    declare(keys, "kpp", TermKey::pgUp);
    declare(keys, "knp", TermKey::pgDn);
    declare(keys, "kcbt", TermKey::tab, modShift);
    for (int n = 1; n <= 12; ++n)
        declare(keys, ("kf" + std::to_string(n)).c_str(), functionKey(n));
    // Shifted function keys come after the plain ones. Entries with 24 or
    // more (xterm and its kin) number Shift-F1 to Shift-F12 as kf13 to kf24.
    // Entries with 20 (the Linux console, rxvt) follow the PC keyboard's
    // F11 to F20, where Shift-F1 and Shift-F2 are F11 and F12 themselves:
    // kf13 to kf20 are Shift-F3 to Shift-F10.
    const int count = functionKeyCount();
    if (count >= 24) {
        for (int n = 1; n <= 12; ++n)
            declare(keys, ("kf" + std::to_string(n + 12)).c_str(), functionKey(n), modShift);
    } else if (count >= 20) {
        for (int n = 3; n <= 10; ++n)
            declare(keys, ("kf" + std::to_string(n + 10)).c_str(), functionKey(n), modShift);
    }
    return keys;
}

std::vector<DeclaredKey> terminfoKeys(const char* term) {
    std::vector<DeclaredKey> keys;
    withTerminfoEntry(term, [&] { keys = terminfoKeys(); });
    return keys;
}
