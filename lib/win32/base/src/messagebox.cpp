// MessageBoxA: handed to the installed back end, or written to standard error.
#include <win32/messagebox.h>
#include <win32/cp1252.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace win32 {
namespace {
std::atomic<MessageBoxBackend> installed{nullptr};
}

MessageBoxBackend setMessageBoxBackend(MessageBoxBackend backend) { return installed.exchange(backend); }

int messageBoxToStandardError(HWND, LPCSTR text, LPCSTR caption, UINT) {
    // Standard output carries the program's own diagnostic lines; the box
    // must not mix into them. Its code page 1252 goes out in the terminal's
    // encoding, so that its letters read as they would in the box.
    std::fputs(detail::cp1252ToLocale(caption ? caption : "Error").c_str(), stderr);
    std::fputc('\n', stderr);
    if (text && *text) {
        std::fputs(detail::cp1252ToLocale(text).c_str(), stderr);
        if (text[std::strlen(text) - 1] != '\n') std::fputc('\n', stderr);
    }
    std::fflush(stderr);
    return IDOK;
}

} // namespace win32

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    if (win32::MessageBoxBackend backend = win32::installed.load()) {
        int answer = backend(owner, text, caption, type);
        if (answer >= 0) return answer;
    }
    return win32::messageBoxToStandardError(owner, text, caption, type);
}
