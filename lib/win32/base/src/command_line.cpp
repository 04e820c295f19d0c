// The command line of Windows, built from the arguments a POSIX process gets,
// and Windows' own splitting of such a line.
#include "command_line.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <new>

#include <unistd.h>

#include <win32/kernel32.h>
#include <win32/shell32.h>
#include <win32/utf8.h>

namespace win32::detail {

// Decodes one sequence at a time; a byte that starts no valid sequence becomes one unit of its own
// value and the scan moves on by one byte. Code points above the BMP become a surrogate pair:
// U+1F600 gives above = 0xF600, then 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Each byte gives at most one unit (a four-byte sequence gives two), so the input length is
    // always enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = decodeUtf8(text.substr(i));
        if (c.status != Utf8Char::valid) {
            // Keeping the byte as the unit's low byte lets GetCommandLineA, which takes each
            // unit's low byte, give back the raw byte.
            out.push_back(static_cast<char16_t>(static_cast<unsigned char>(text[i])));
            ++i;
            continue;
        }
        if (c.codePoint >= 0x10000) {
            const char32_t above = c.codePoint - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (above >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (above & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c.codePoint));
        }
        i += c.length;
    }
    return out;
}

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// An argument is written bare only when it is non-empty and holds no blank, newline, vertical tab
// or quote; an empty one must become "" or it would vanish when split. Backslashes are doubled
// only where a quote follows: a\"b is written as "a\\\"b", which the splitter reads back as a\"b.
void appendQuoted(std::u16string& line, const std::u16string& argument) {
    bool plain = !argument.empty() && argument.find_first_of(u" \t\n\v\"") == std::u16string::npos;
    if (plain) {
        line += argument;
        return;
    }
    line += u'"';
    std::size_t backslashes = 0;
    for (char16_t c : argument) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        if (c == u'"') {
            line.append(backslashes * 2 + 1, u'\\');
        } else {
            line.append(backslashes, u'\\');
        }
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, u'\\');
    line += u'"';
}

} // namespace

std::u16string joinCommandLine(const std::vector<std::string>& arguments) {
    std::u16string line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::u16string argument = utf8ToUtf16(arguments[i]);
        if (i == 0) {
            // The program name is read up to the next blank, or between two
            // quotes, without any escapes.
            bool blank = argument.find_first_of(u" \t") != std::u16string::npos;
            line += blank ? u"\"" + argument + u"\"" : argument;
        } else {
            line += u' ';
            appendQuoted(line, argument);
        }
    }
    return line;
}

// A quoted name ends just after its closing quote; an unclosed quote takes the rest of the line.
// For "a b" c the closing quote sits at 4, so i becomes 5, and skipping the blank gives 6.
std::size_t afterProgramName(std::u16string_view line) {
    std::size_t i = 0;
    if (!line.empty() && line[0] == u'"') {
        i = line.find(u'"', 1);
        i = i == std::u16string_view::npos ? line.size() : i + 1;
    } else {
        while (i < line.size() && !isBlank(line[i])) ++i;
    }
    while (i < line.size() && isBlank(line[i])) ++i;
    return i;
}

} // namespace win32::detail

namespace {

// The state below is shared by GetCommandLineW, GetCommandLineA and the two setters, and only
// touched under lineLock. While built is true, buildLine leaves the stored lines alone.
std::vector<std::string> recordedArguments;
bool argumentsRecorded = false;
std::u16string commandLineW;
std::string commandLineA;
bool built = false;
std::mutex lineLock;

std::vector<std::string> argumentsOfThisProcess() {
    if (argumentsRecorded) return recordedArguments;
    // Test programs have no layer main: take what the kernel recorded.
    std::vector<std::string> arguments;
    // The kernel ends each argument with a NUL, so the last NUL leaves start equal to the size and
    // adds no empty argument, while an empty argument in the middle is kept as "".
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\0', start);
        if (end == std::string::npos) end = all.size();
        arguments.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

void buildLine() {
    if (built) return;
    commandLineW = win32::detail::joinCommandLine(argumentsOfThisProcess());
    // The 8-bit line has one byte per UTF-16 unit, so positions in both lines match.
    commandLineA.assign(commandLineW.size(), '\0');
    for (std::size_t i = 0; i < commandLineW.size(); ++i) commandLineA[i] = static_cast<char>(commandLineW[i] & 0xFF);
    built = true;
}

std::string executablePath() {
    char path[4096];
    // readlink adds no terminator, so the length it returns bounds the string; a failure gives an
    // empty path.
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

} // namespace

namespace win32 {

void setProcessArguments(int argc, const char* const* argv) {
    std::lock_guard guard(lineLock);
    recordedArguments.assign(argv, argv + argc);
    argumentsRecorded = true;
    // Clearing built makes the next GetCommandLineW or GetCommandLineA join the new arguments.
    built = false;
}

void setCommandLineForTest(const std::u16string& line) {
    std::lock_guard guard(lineLock);
    commandLineW = line;
    commandLineA.assign(line.size(), '\0');
    for (std::size_t i = 0; i < line.size(); ++i) commandLineA[i] = static_cast<char>(line[i] & 0xFF);
    // Marked as built so that buildLine does not replace the test's line with the process's
    // arguments.
    built = true;
}

} // namespace win32

LPWSTR GetCommandLineW() {
    std::lock_guard guard(lineLock);
    buildLine();
    return commandLineW.data();
}

LPSTR GetCommandLineA() {
    std::lock_guard guard(lineLock);
    buildLine();
    return commandLineA.data();
}

LPWSTR* CommandLineToArgvW(LPCWSTR commandLine, int* numArgs) {
    if (!numArgs) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::vector<std::u16string> arguments;
    // A null pointer is read like an empty line, which yields the executable's path as the only
    // argument.
    std::u16string_view line = commandLine ? std::u16string_view(commandLine) : std::u16string_view();
    if (line.empty()) {
        arguments.push_back(win32::detail::utf8ToUtf16(executablePath()));
    } else {
        // The program name: up to the next blank, or between quotes; no escapes.
        if (line[0] == u'"') {
            std::size_t close = line.find(u'"', 1);
            // For "a b" c the closing quote is at 4, so the name is the 3 units from 1; with no
            // closing quote npos is passed as the length and the name runs to the end.
            arguments.emplace_back(line.substr(1, close == std::u16string_view::npos ? close : close - 1));
        } else {
            std::size_t end = 0;
            while (end < line.size() && line[end] != u' ' && line[end] != u'\t') ++end;
            arguments.emplace_back(line.substr(0, end));
        }
        std::size_t i = win32::detail::afterProgramName(line);
        while (i < line.size()) {
            std::u16string argument;
            bool quoted = false;
            std::size_t backslashes = 0;
            for (; i < line.size(); ++i) {
                char16_t c = line[i];
                if ((c == u' ' || c == u'\t') && !quoted) break;
                if (c == u'\\') {
                    ++backslashes;
                    argument += c;
                    continue;
                }
                if (c == u'"') {
                    // Backslashes are copied as they come, and a quote then drops half of them.
                    // With three, one is dropped and the odd one left becomes the quote (\"); with
                    // four, two are dropped and quoting toggles.
                    argument.resize(argument.size() - backslashes / 2);   // 2n (+1) backslashes → n
                    if (backslashes % 2 == 1) {
                        argument.back() = u'"';                            // the last one escaped the quote
                    } else if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
                        argument += u'"';                                  // "" inside quotes
                        ++i;
                    } else {
                        quoted = !quoted;
                    }
                } else {
                    argument += c;
                }
                backslashes = 0;
            }
            arguments.push_back(std::move(argument));
            while (i < line.size() && (line[i] == u' ' || line[i] == u'\t')) ++i;
        }
    }

    // One block: the pointer array (ended by a null pointer), then the texts.
    std::size_t pointers = (arguments.size() + 1) * sizeof(LPWSTR);
    std::size_t units = 0;
    for (const auto& argument : arguments) units += argument.size() + 1;
    // The pointer array takes (count + 1) × 8 bytes, a multiple of 8, so the WCHAR texts after it
    // stay 2-byte aligned.
    void* block = std::malloc(pointers + units * sizeof(WCHAR));
    if (!block) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto* table = static_cast<LPWSTR*>(block);
    auto* text = reinterpret_cast<WCHAR*>(static_cast<char*>(block) + pointers);
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        table[k] = text;
        std::memcpy(text, arguments[k].data(), arguments[k].size() * sizeof(WCHAR));
        text += arguments[k].size();
        *text++ = 0;
    }
    // A null pointer follows the last argument, as in argv.
    table[arguments.size()] = nullptr;
    *numArgs = static_cast<int>(arguments.size());
    return table;
}

// Pairs with the malloc in CommandLineToArgvW; null is returned on every call.
HLOCAL LocalFree(HLOCAL memory) {
    std::free(memory);
    return nullptr;
}
