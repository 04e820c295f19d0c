/*
 * Provides the shared test helpers: Recorder turns each event it receives into a short text entry
 * in a shared log, then lets an optional callback act on the event and passes on whatever is left,
 * and dump renders the headless screen as one UTF-8 line per row for failure messages. Bytes from
 * 0x80 up go through the 128-entry table, bytes below 0x20 print as '.', and everything else
 * prints as itself.
 */
#include <cstdio>
#include "fixture.h"

namespace vintor::test {

namespace {
// Code page 437 glyphs of 0x80..0xFF, and of the line and block characters.
const char16_t high[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Encodes one 16-bit value as 1 to 3 UTF-8 bytes; for example, 0xE9 becomes 0xC0|(0xE9>>6) = 0xC3
// followed by 0x80|(0xE9&0x3F) = 0xA9.
void utf8(std::string& out, char16_t c) {
    if (c < 0x80)
        out += char(c);
    else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}
}  // namespace

void Recorder::handleEvent(TEvent& e) {
    // 64 bytes holds the longest formatted entry; snprintf would truncate rather than overrun.
    char text[64];
    switch (e.what) {
    case evKeyDown:
        std::snprintf(text, sizeof text, "key:%04X", e.keyDown.keyCode);
        break;
    case evCommand:
        std::snprintf(text, sizeof text, "cmd:%d", e.message.command);
        break;
    case evBroadcast:
        std::snprintf(text, sizeof text, "bc:%d", e.message.command);
        break;
    case evMouseDown:
        std::snprintf(text, sizeof text, "down:%d,%d", e.mouse.where.x, e.mouse.where.y);
        break;
    default:
        std::snprintf(text, sizeof text, "ev:%04X", e.what);
        break;
    }
    // Focus notices go to the owner; only the events a test sends are noted.
    bool focusNotice = e.what == evBroadcast &&
                       (e.message.command == cmReceivedFocus || e.message.command == cmReleasedFocus ||
                        e.message.command == cmCommandSetChanged);
    // Logging happens before onEvent runs, so an event the callback clears is still recorded.
    if (log && !focusNotice)
        log->push_back(name + ":" + text);
    if (onEvent)
        onEvent(*this, e);
    // When onEvent cleared the event, TView never sees it; otherwise the default handling still
    // runs.
    if (e.what != evNothing)
        TView::handleEvent(e);
}

std::string dump(const THeadless& s) {
    std::string out;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            uchar c = s.ch(x, y);
            // The ternary yields char16_t in every branch, so bytes at 0x80 and above index the
            // table by their offset from 0x80.
            utf8(out, c >= 0x80 ? high[c - 0x80] : (c < 0x20 ? u'.' : char16_t(c)));
        }
        out += '\n';
    }
    return out;
}

}  // namespace vintor::test
