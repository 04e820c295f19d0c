#include "catalog_compiler.h"

#include <cstddef>

#include "win32/utf8.h"

namespace catcomp {

namespace {

constexpr std::uint32_t magic = 0x0134B109;
constexpr std::size_t maximumLength = 255;

void putU32(std::string& out, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
}


} // namespace

std::string encode(const std::vector<std::string>& texts) {
    std::string out;
    putU32(out, magic);
    out += '\0';   // spare byte
    putU32(out, static_cast<std::uint32_t>(texts.size()));
    for (const std::string& text : texts) putU32(out, static_cast<std::uint32_t>(text.size()));
    // The second table: each entry's offset in the file (the reader ignores it).
    std::uint32_t offset = static_cast<std::uint32_t>(9 + 8 * texts.size());
    for (const std::string& text : texts) {
        putU32(out, offset);
        offset += static_cast<std::uint32_t>(text.size() + 1);
    }
    for (const std::string& text : texts) {
        out += text;
        out += '\0';   // separator
    }
    return out;
}

Result compile(std::string_view source, const std::string& sourceName, std::uint32_t minimumCount) {
    Result result;
    std::vector<std::string> texts;
    std::size_t lineNumber = 0;
    auto error = [&](const std::string& what) {
        result.errors.push_back(sourceName + ":" + std::to_string(lineNumber) + ": " + what);
    };

    for (std::size_t start = 0; start < source.size();) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        std::string_view line = source.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::size_t i = line.find_first_not_of(" \t");
        if (i == std::string_view::npos || line[i] == '#') continue;

        std::uint64_t number = 0;
        std::size_t digits = 0;
        for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && digits < 10; ++i, ++digits)
            number = number * 10 + static_cast<unsigned>(line[i] - '0');
        if (digits == 0 || i >= line.size() || (line[i] != ' ' && line[i] != '\t')) {
            error("expected a message number, a blank and a quoted text");
            continue;
        }
        i = line.find_first_not_of(" \t", i);
        if (i == std::string_view::npos || line[i] != '"') {
            error("expected a quoted text after the number");
            continue;
        }

        std::string text;   // Latin-1
        bool closed = false, bad = false;
        for (++i; i < line.size() && !bad;) {
            char c = line[i];
            if (c == '"') {
                closed = true;
                ++i;
                break;
            }
            if (c == '\\') {
                char next = i + 1 < line.size() ? line[i + 1] : '\0';
                if (next == '"' || next == '\\')
                    text += next;
                else if (next == 'n')
                    text += '\n';
                else {
                    error("unknown escape in the text");
                    bad = true;
                }
                i += 2;
                continue;
            }
            const win32::Utf8Char u = win32::decodeUtf8(line.substr(i));
            const char32_t code = u.codePoint;
            if (u.status != win32::Utf8Char::valid) {
                error("the text is not valid UTF-8");
                bad = true;
            } else if (code > 0xFF) {
                error("a character of the text has no Latin-1 form");
                bad = true;
            } else if (code == 0) {
                error("a text cannot hold a zero byte");
                bad = true;
            } else {
                text += static_cast<char>(code);
            }
            i += u.length;
        }
        if (bad) continue;
        if (!closed) {
            error("the text has no closing quote");
            continue;
        }
        if (line.find_first_not_of(" \t", i) != std::string_view::npos) {
            error("unexpected characters after the text");
            continue;
        }
        if (text.size() > maximumLength) {
            error("the text is " + std::to_string(text.size()) + " bytes long; at most 255 fit");
            continue;
        }
        if (number < texts.size()) {
            error("message " + std::to_string(number) + " is given twice or out of order");
            continue;
        }
        if (number > texts.size()) {
            std::string missing = std::to_string(texts.size());
            if (number > texts.size() + 1) missing += " to " + std::to_string(number - 1);
            error("message " + missing + " missing before message " + std::to_string(number));
            continue;
        }
        texts.push_back(std::move(text));
    }

    if (result.errors.empty() && texts.size() < minimumCount) {
        std::string missing = texts.size() + 1 == minimumCount
                                  ? "message " + std::to_string(texts.size()) + " is missing"
                                  : "messages " + std::to_string(texts.size()) + " to " +
                                        std::to_string(minimumCount - 1) + " are missing";
        result.errors.push_back(sourceName + ":" + std::to_string(lineNumber) + ": " + missing);
    }
    if (result.errors.empty()) result.binary = encode(texts);
    return result;
}

} // namespace catcomp
