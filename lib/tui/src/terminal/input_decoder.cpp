#include "input_decoder.h"

#include <algorithm>
#include <string_view>

#include "tui/commands.h"
#include "win32/cp437.h"
#include "win32/utf8.h"

namespace {

KeyPress named(TermKey key, int mods = 0) {
    KeyPress k;
    k.key = key;
    k.mods = mods;
    return k;
}

KeyPress character(unsigned char ch, int mods = 0) {
    KeyPress k;
    k.ch = ch;
    k.mods = mods;
    return k;
}

// A CSI longer than this is not a key or a mouse report.
constexpr std::size_t maxCsiLength = 32;

// What a terminal in bracketed-paste mode puts around a pasted text.
constexpr char pasteStart[] = "\x1b[200~";
constexpr char pasteEnd[] = "\x1b[201~";
constexpr std::size_t pasteMarkLength = sizeof pasteEnd - 1;


}  // namespace

void InputDecoder::feed(const void* bytes, std::size_t count) {
    buf_.append(static_cast<const char*>(bytes), count);
}

bool InputDecoder::next(TEvent& event, bool expired) {
    while (pos_ < buf_.size() || pasting_) {
        TEvent mouse{};
        Result r = pasting_ ? parsePaste(pos_, expired) : parse(pos_, expired, true, mouse);
        if (r.kind == Kind::needMore) {
            buf_.erase(0, pos_);
            pos_ = 0;
            return false;
        }
        pos_ += r.length;
        if (r.kind == Kind::key) {
            toKeyEvent(r.key, event);
        } else if (r.kind == Kind::mouse) {
            event = mouse;
        } else if (r.kind == Kind::paste) {
            event = {};
            event.what = evCommand;
            event.message.command = cmPasteText;
            event.message.infoPtr = &pasted_;
        } else {
            continue;
        }
        if (pos_ == buf_.size()) {
            buf_.clear();
            pos_ = 0;
        }
        return true;
    }
    buf_.clear();
    pos_ = 0;
    return false;
}

InputDecoder::Result InputDecoder::parse(std::size_t at, bool expired, bool altPrefixAllowed,
                                         TEvent& mouse) {
    if (buf_.compare(at, pasteMarkLength, pasteStart) == 0) {
        pasting_ = true;
        Result r;
        r.length = pasteMarkLength;
        return r;
    }
    if (uchar(buf_[at]) == 0x1B)
        return parseEscape(at, expired, altPrefixAllowed, mouse);
    return parseText(at, expired);
}

// The whole paste becomes one text, however many reads it takes: the bytes
// are decoded as they come, so a long paste costs its length once. A paste
// that stops coming without its end mark ends where it stopped once the
// short wait is over, so that what follows is keys again.
InputDecoder::Result InputDecoder::parsePaste(std::size_t at, bool expired) {
    Result r;
    const std::size_t end = buf_.find(pasteEnd, at, pasteMarkLength);
    std::size_t stop = end == std::string::npos ? buf_.size() : end;
    if (end == std::string::npos) {
        // Keep back what the next bytes may change: the start of the end
        // mark, a CR before its LF, the first bytes of a character. When no
        // more bytes come, the start of the end mark is left out, the CR is
        // a line end and the cut character is dropped.
        std::size_t mark = stop;
        for (std::size_t k = std::min(pasteMarkLength - 1, stop - at); k > 0; --k)
            if (buf_.compare(stop - k, k, pasteEnd, k) == 0) {
                mark = stop - k;
                break;
            }
        if (expired || mark < stop) {
            stop = mark;
        } else if (stop > at && buf_[stop - 1] == '\r') {
            --stop;
        } else {
            for (std::size_t k = 1; k <= 3 && k <= stop - at; ++k) {
                const std::string_view tail(buf_.data() + stop - k, k);
                if (win32::decodeUtf8(tail).status == win32::Utf8Char::incomplete) {
                    stop -= k;
                    break;
                }
                if ((uchar(tail[0]) & 0xC0) != 0x80)
                    break;
            }
        }
    }
    appendPasteText(at, stop);
    r.length = stop - at;
    if (end != std::string::npos) {
        r.length += pasteMarkLength;
        pasting_ = false;
    } else if (expired) {
        r.length = buf_.size() - at;
        pasting_ = false;
    } else {
        // The bytes taken are in paste_; once none are left to take, wait.
        r.kind = r.length > 0 ? Kind::nothing : Kind::needMore;
        return r;
    }
    pasted_.swap(paste_);
    paste_.clear();
    if (!pasted_.empty())
        r.kind = Kind::paste;
    return r;
}

// Line ends (CR LF, CR, LF) become '\n'; UTF-8 characters become their code
// page 437 bytes, and those without one are left out, as when typed.
void InputDecoder::appendPasteText(std::size_t from, std::size_t to) {
    paste_.reserve(paste_.size() + (to - from));
    for (std::size_t i = from; i < to;) {
        const uchar c = uchar(buf_[i]);
        if (c == '\r') {
            paste_ += '\n';
            i += i + 1 < to && buf_[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        if (c < 0x80) {
            paste_ += char(c);
            ++i;
            continue;
        }
        if (isEightBit_) {
            const int b = eightBit_[c - 0x80] ? win32::unicodeToCp437(eightBit_[c - 0x80]) : -1;
            if (b >= 0)
                paste_ += char(b);
            ++i;
            continue;
        }
        const win32::Utf8Char u = win32::decodeUtf8(std::string_view(buf_).substr(i, to - i));
        if (u.status != win32::Utf8Char::valid) {
            ++i;  // a broken character: left out
            continue;
        }
        const int b = win32::unicodeToCp437(u.codePoint);
        if (b >= 0)
            paste_ += char(b);
        i += u.length;
    }
}

InputDecoder::Result InputDecoder::parseText(std::size_t at, bool expired) {
    Result r;
    r.length = 1;
    const uchar c = uchar(buf_[at]);
    auto key = [&r](KeyPress k) {
        r.kind = Kind::key;
        r.key = k;
        return r;
    };
    switch (c) {
    case 0x0D: return key(named(TermKey::enter));
    case 0x0A: return key(named(TermKey::enter, modCtrl));
    case 0x09: return key(named(TermKey::tab));
    case 0x08:
    case 0x7F: return key(named(TermKey::back));
    case 0x00: return r;  // Ctrl-Space: the framework has no code for it
    default: break;
    }
    if (c <= 0x1A)
        return key(character(uchar(c + 0x60), modCtrl));  // Ctrl-A..Ctrl-Z
    if (c < 0x20)
        return key(character(uchar(c + 0x40), modCtrl));  // Ctrl-\ ] ^ _
    if (c < 0x80)
        return key(character(c));

    // An 8-bit set: one byte, one character.
    if (isEightBit_) {
        const int b = eightBit_[c - 0x80] ? win32::unicodeToCp437(eightBit_[c - 0x80]) : -1;
        return b < 0 ? r : key(character(uchar(b)));
    }
    // UTF-8: the typed character becomes its code page 437 byte, if it has one.
    const win32::Utf8Char u = win32::decodeUtf8(std::string_view(buf_).substr(at));
    if (u.status == win32::Utf8Char::incomplete) {
        if (!expired)
            r.kind = Kind::needMore;
        return r;  // the wait is over: its first byte is dropped
    }
    if (u.status == win32::Utf8Char::invalid)
        return r;  // a broken character: drop its first byte
    r.length = u.length;
    const int b = win32::unicodeToCp437(u.codePoint);
    if (b < 0)
        return r;
    return key(character(uchar(b)));
}

// A declared sequence at `at`: the longest that is complete, unless the
// bytes could still grow into a longer one. Kind::nothing when none fits.
InputDecoder::Result InputDecoder::parseDeclared(std::size_t at, bool expired) const {
    Result r;
    const std::string_view left = std::string_view(buf_).substr(at);
    bool longer = false;
    for (const DeclaredKey& k : declared_) {
        if (left.size() >= k.bytes.size()) {
            if (left.compare(0, k.bytes.size(), k.bytes) == 0 && k.bytes.size() > r.length) {
                r.kind = Kind::key;
                r.key = k.key;
                r.length = k.bytes.size();
            }
        } else if (k.bytes.compare(0, left.size(), left) == 0) {
            longer = true;
        }
    }
    if (longer && !expired) {
        r.kind = Kind::needMore;
        r.length = 0;
    }
    return r;
}

InputDecoder::Result InputDecoder::parseEscape(std::size_t at, bool expired, bool altPrefixAllowed,
                                               TEvent& mouse) {
    if (!declared_.empty()) {
        Result declared = parseDeclared(at, expired);
        if (declared.kind != Kind::nothing)
            return declared;
    }
    Result r;
    const std::size_t n = buf_.size();
    auto key = [&r](KeyPress k, std::size_t length) {
        r.kind = Kind::key;
        r.key = k;
        r.length = length;
        return r;
    };
    if (at + 1 >= n) {
        if (!expired) {
            r.kind = Kind::needMore;
            return r;
        }
        return key(named(TermKey::esc), 1);
    }
    const uchar c = uchar(buf_[at + 1]);
    if (c == '[') {
        Result csi = parseCsi(at + 2, expired, mouse);
        if (csi.kind == Kind::needMore)
            return csi;
        if (csi.length == 0)  // cut off or malformed: the keys typed as they came
            return key(character('[', modAlt), 2);
        csi.length += 2;
        return csi;
    }
    if (c == 'O') {
        if (at + 2 >= n) {
            if (!expired) {
                r.kind = Kind::needMore;
                return r;
            }
            return key(character('O', modAlt), 2);
        }
        const uchar f = uchar(buf_[at + 2]);
        if (f < 0x40 || f > 0x7E)
            return key(character('O', modAlt), 2);
        r.length = 3;
        switch (f) {
        case 'P': return key(named(TermKey::f1), 3);
        case 'Q': return key(named(TermKey::f2), 3);
        case 'R': return key(named(TermKey::f3), 3);
        case 'S': return key(named(TermKey::f4), 3);
        case 'A': return key(named(TermKey::up), 3);
        case 'B': return key(named(TermKey::down), 3);
        case 'C': return key(named(TermKey::right), 3);
        case 'D': return key(named(TermKey::left), 3);
        case 'H': return key(named(TermKey::home), 3);
        case 'F': return key(named(TermKey::end), 3);
        case 'M': return key(named(TermKey::enter), 3);  // keypad Enter
        default: return r;
        }
    }
    if (c == 0x1B) {
        // ESC before a whole sequence is Alt with that key (Alt-F1 from some
        // terminals is ESC ESC O P). Only one level: ESC ESC ESC is Alt-Esc,
        // then a new key.
        if (!altPrefixAllowed)
            return key(named(TermKey::esc), 1);
        return withAltPrefix(parseEscape(at + 1, expired, false, mouse));
    }
    return withAltPrefix(parseText(at + 1, expired));
}

// What follows an ESC that stands for Alt: the ESC is taken with it.
InputDecoder::Result InputDecoder::withAltPrefix(Result inner) {
    if (inner.kind == Kind::needMore)
        return inner;
    inner.length += 1;
    if (inner.kind == Kind::key)
        inner.key.mods |= modAlt;
    return inner;
}

// `at` is the first byte after "ESC [". A result of length 0 means the bytes
// are no complete sequence.
InputDecoder::Result InputDecoder::parseCsi(std::size_t at, bool expired, TEvent& mouse) {
    Result r;
    const std::size_t n = buf_.size();
    auto incomplete = [&]() {
        if (!expired)
            r.kind = Kind::needMore;
        return r;
    };
    if (at >= n)
        return incomplete();

    if (buf_[at] == 'M') {  // X10 mouse: three bytes, each a value plus 32
        if (n - at < 4)
            return incomplete();
        const int b = std::max(0, uchar(buf_[at + 1]) - 32);
        const int x = std::max(0, uchar(buf_[at + 2]) - 33);
        const int y = std::max(0, uchar(buf_[at + 3]) - 33);
        r.length = 4;
        if (!(b & 64) && mouseEvent(mouse, b & 3, (b & 3) == 3 && !(b & 32), b & 32, x, y, b))
            r.kind = Kind::mouse;
        return r;
    }

    std::size_t i = at;
    char marker = 0;
    if (buf_[i] == '<' || buf_[i] == '=' || buf_[i] == '>' || buf_[i] == '?')
        marker = buf_[i++];
    int params[4] = {0, 0, 0, 0};
    int count = 1;
    bool subParameter = false, intermediate = false;
    for (;; ++i) {
        if (i >= n)
            return incomplete();
        if (i - at >= maxCsiLength)
            return r;
        const uchar c = uchar(buf_[i]);
        if (c >= '0' && c <= '9') {
            if (!subParameter && count <= 4)
                params[count - 1] = std::min(params[count - 1] * 10 + (c - '0'), 9999);
        } else if (c == ';') {
            ++count;
            subParameter = false;
        } else if (c == ':') {
            subParameter = true;
        } else if (c >= 0x3C && c <= 0x3F) {
            // a private marker inside the parameters: not one of ours
            intermediate = true;
        } else if (c >= 0x20 && c <= 0x2F) {
            intermediate = true;
        } else if (c >= 0x40 && c <= 0x7E) {
            break;
        } else {
            return r;
        }
    }
    const char final = buf_[i];
    r.length = i - at + 1;
    if (intermediate)
        return r;
    if (marker == '<' && (final == 'M' || final == 'm') && count >= 3) {
        const int b = params[0];
        if (!(b & 64) && mouseEvent(mouse, b & 3, final == 'm', b & 32, params[1] - 1, params[2] - 1, b))
            r.kind = Kind::mouse;
        return r;
    }
    if (marker)
        return r;

    const int mods = count >= 2 && params[1] >= 2 ? (params[1] - 1) & 7 : 0;
    TermKey key = TermKey::none;
    switch (final) {
    case 'A': key = TermKey::up; break;
    case 'B': key = TermKey::down; break;
    case 'C': key = TermKey::right; break;
    case 'D': key = TermKey::left; break;
    case 'H': key = TermKey::home; break;
    case 'F': key = TermKey::end; break;
    case 'P': key = TermKey::f1; break;
    case 'Q': key = TermKey::f2; break;
    case 'R': key = TermKey::f3; break;
    case 'S': key = TermKey::f4; break;
    case 'Z':
        r.kind = Kind::key;
        r.key = named(TermKey::tab, mods | modShift);
        return r;
    case '~':
        switch (params[0]) {
        case 1: case 7: key = TermKey::home; break;
        case 2: key = TermKey::ins; break;
        case 3: key = TermKey::del; break;
        case 4: case 8: key = TermKey::end; break;
        case 5: key = TermKey::pgUp; break;
        case 6: key = TermKey::pgDn; break;
        case 11: case 12: case 13: case 14: case 15:
            key = TermKey(int(TermKey::f1) + params[0] - 11);
            break;
        case 17: case 18: case 19: case 20: case 21:
            key = TermKey(int(TermKey::f6) + params[0] - 17);
            break;
        case 23: key = TermKey::f11; break;
        case 24: key = TermKey::f12; break;
        default: break;
        }
        break;
    default: break;
    }
    if (key != TermKey::none) {
        r.kind = Kind::key;
        r.key = named(key, mods);
    }
    return r;
}

// `button` 0-2 left, middle, right, 3 none; `report` carries the modifier
// bits of the report's button byte (4 Shift, 8 Alt, 16 Ctrl).
bool InputDecoder::mouseEvent(TEvent& event, int button, bool release, bool motion, int x, int y,
                              int report) {
    static const uchar bits[] = {mbLeftButton, mbMiddleButton, mbRightButton, 0};
    const uchar bit = bits[button & 3];
    event = {};
    if (release) {
        buttons_ = bit ? uchar(buttons_ & ~bit) : 0;
        event.what = evMouseUp;
    } else if (motion) {
        buttons_ = bit ? uchar(buttons_ | bit) : 0;
        event.what = evMouseMove;
        event.mouse.eventFlags = meMouseMoved;
    } else {
        if (!bit)
            return false;
        buttons_ |= bit;
        event.what = evMouseDown;
    }
    event.mouse.where.x = std::max(0, x);
    event.mouse.where.y = std::max(0, y);
    event.mouse.buttons = buttons_;
    ushort state = 0;
    if (report & 4) state |= kbShift;
    if (report & 8) state |= kbAltShift;
    if (report & 16) state |= kbCtrlShift;
    event.mouse.controlKeyState = state;
    return true;
}
