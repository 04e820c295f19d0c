/*
 * Converts UTF-8 to code page 437 one code point at a time. Printable ASCII is copied as it is,
 * and every other character goes through the code page table. The first malformed sequence or
 * unmappable character stops the conversion and leaves its reason in error.
 */
#include "cp437.h"

#include <cstdio>

#include "win32/cp437.h"
#include "win32/utf8.h"

namespace helpcomp {

bool utf8ToCp437(std::string_view in, std::string& out, std::string& error) {
    out.clear();
    for (size_t i = 0; i < in.size();) {
        const win32::Utf8Char u = win32::decodeUtf8(in.substr(i));
        if (u.status != win32::Utf8Char::valid) {
            error = "malformed UTF-8";
            return false;
        }
        i += u.length;
        const char32_t cp = u.codePoint;
        if (cp >= 0x20 && cp < 0x7F) {
            out += char(cp);
            continue;
        }
        // A negative result means the code point has no byte; a tab gets its own message because
        // the help text wants blanks instead.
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
