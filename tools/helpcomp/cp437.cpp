#include "cp437.h"

#include <cstdio>

#include "win32/cp437.h"

namespace helpcomp {
namespace {

// Decodes one UTF-8 sequence at in[i]; 0xFFFFFFFF for a malformed one.
char32_t decode(std::string_view in, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(in[k]); };
    const unsigned char lead = b(i);
    int extra;
    char32_t cp;
    if (lead < 0x80) { ++i; return lead; }
    if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; }
    else return 0xFFFFFFFF;
    if (in.size() - i <= size_t(extra)) return 0xFFFFFFFF;
    for (int k = 1; k <= extra; ++k) {
        if ((b(i + size_t(k)) & 0xC0) != 0x80) return 0xFFFFFFFF;
        cp = (cp << 6) | (b(i + size_t(k)) & 0x3F);
    }
    static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFFFFFF;
    i += size_t(extra) + 1;
    return cp;
}

}  // namespace

bool utf8ToCp437(std::string_view in, std::string& out, std::string& error) {
    out.clear();
    for (size_t i = 0; i < in.size();) {
        const char32_t cp = decode(in, i);
        if (cp == 0xFFFFFFFF) {
            error = "malformed UTF-8";
            return false;
        }
        if (cp >= 0x20 && cp < 0x7F) {
            out += char(cp);
            continue;
        }
        const int byte = win32::unicodeToCp437(cp);
        if (byte < 0) {
            char buf[80];
            if (cp == '\t')
                std::snprintf(buf, sizeof buf, "a tab character; use blanks");
            else
                std::snprintf(buf, sizeof buf, "character U+%04X has no form in code page 437", unsigned(cp));
            error = buf;
            return false;
        }
        out += char(byte);
    }
    return true;
}

}  // namespace helpcomp
