/*
 * Wraps curses' terminfo lookups so callers get plain values: strings without padding, flags as
 * bool, numbers or -1, and expanded parameters. withTerminfoEntry makes another terminal's entry
 * current for one callback, then puts the previous entry back and frees the loaded one.
 */
#include "terminfo.h"

#include <cstring>

#include "terminal_curses.h"

#include <win32/clean_up.h>

std::string terminfoString(const char* name) {
    const char* s = tigetstr(const_cast<char*>(name));
    if (!s || s == reinterpret_cast<const char*>(-1))
        return {};
    std::string out;
    for (const char* p = s; *p; ++p) {
        // A padding delay such as $<5> is skipped whole by jumping to its '>'; a '$<' with no
        // closing '>' is kept as text.
        if (p[0] == '$' && p[1] == '<') {
            if (const char* end = std::strchr(p, '>')) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

bool terminfoFlag(const char* name) { return tigetflag(const_cast<char*>(name)) == 1; }

int terminfoNumber(const char* name) {
    const int n = tigetnum(const_cast<char*>(name));
    return n >= 0 ? n : -1;
}

std::string terminfoExpand(const std::string& capability, int a, int b) {
    if (capability.empty())
        return {};
    const char* s = tiparm(capability.c_str(), a, b);
    return s ? s : "";
}

bool withTerminfoEntry(const char* term, const std::function<void()>& use) {
    TERMINAL* before = cur_term;
    int error = 0;
    if (setupterm(term, -1, &error) != OK)
        return false;
    TERMINAL* loaded = cur_term;
    // The clean-up also runs if `use` leaves early, so curses never stays on the borrowed entry.
    win32::withCleanUp(use, [&] {
        set_curterm(before);
        del_curterm(loaded);
    });
    return true;
}
