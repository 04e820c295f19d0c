#include "repeat_probe.h"

#include <cctype>

#include "terminfo.h"

namespace {

// The probe's row and column, 0-based.
constexpr int probeRow = 1;

// The shade ░ (U+2591) in UTF-8.
const std::string shade = "\xE2\x96\x91";

}  // namespace

std::string RepeatProbe::question(const std::string& cup, const std::string& rep) {
    if (rep.empty() || cup.empty())
        return {};
    // rep carries its character as one byte ahead of the count; a glyph of
    // several bytes takes that byte's place.
    const std::string repeated = terminfoExpand(rep, 'a', 2);
    return terminfoExpand(cup, probeRow, 0) + repeated + shade + repeated.substr(1) + "\x1b[6n";
}

void RepeatProbe::takeAnswer(std::string& bytes) {
    if (!awaited_)
        return;
    for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
        std::size_t i = at + 2;
        int row = 0, column = 0;
        const std::size_t rowStart = i;
        while (i < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[i])))
            row = row * 10 + (bytes[i++] - '0');
        if (i == rowStart || i >= bytes.size() || bytes[i] != ';')
            continue;
        const std::size_t columnStart = ++i;
        while (i < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[i])))
            column = column * 10 + (bytes[i++] - '0');
        if (i == columnStart || i >= bytes.size() || bytes[i] != 'R' || row != probeRow + 1)
            continue;
        bytes.erase(at, i + 1 - at);
        awaited_ = false;
        // Four cells when both were repeated, three when only the letter was.
        result_ = column == 5 ? Repeats::any : column == 4 ? Repeats::ascii : Repeats::none;
        return;
    }
}
