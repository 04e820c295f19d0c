// Process handles and the end of the own process, directory creation, the
// process-end hooks and the standard-error message box.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <testsupport/scratch_directory.h>
#include <windows.h>

namespace fs = std::filesystem;

namespace vintor::test {
namespace {

void markHook() { (void)!write(1, "hook ", 5); }
void atExitMark() { (void)!write(1, "atexit", 6); }

TEST(Process, TerminateProcessOnItselfRunsTheHooksOnlyAndEndsWithTheCode) {
    // The child's standard output goes through a pipe so that the hook's
    // output can be told apart from what exit-time handlers would print.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(pipeEnds[1], 1);
        close(pipeEnds[0]);
        std::atexit(atExitMark);
        win32::addProcessEndHook(markHook);
        std::FILE* buffered = fdopen(dup(1), "w");
        setvbuf(buffered, nullptr, _IOFBF, 4096);
        std::fputs("unflushed ", buffered);   // stdio is not flushed by the end
        HANDLE self = OpenProcess(PROCESS_TERMINATE, FALSE, GetCurrentProcessId());
        if (self) TerminateProcess(self, 9);
        _exit(70);
    }
    close(pipeEnds[1]);
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 9);
    EXPECT_EQ(out, "hook ");
}

TEST(Process, HandlesAndTheirFailures) {
    HANDLE self = OpenProcess(PROCESS_TERMINATE, FALSE, GetCurrentProcessId());
    ASSERT_NE(self, nullptr);
    EXPECT_TRUE(CloseHandle(self));
    SetLastError(0);
    EXPECT_FALSE(CloseHandle(self));   // closed already
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_TRUE(CloseHandle(GetCurrentProcess()));   // pseudo handles close quietly

    win32::failNextOpenProcess();
    EXPECT_EQ(OpenProcess(PROCESS_TERMINATE, FALSE, GetCurrentProcessId()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    HANDLE again = OpenProcess(PROCESS_TERMINATE, FALSE, GetCurrentProcessId());   // the hook fails once
    EXPECT_NE(again, nullptr);
    CloseHandle(again);

    EXPECT_EQ(OpenProcess(PROCESS_TERMINATE, FALSE, 0x7FFFFFF0), nullptr);   // no such process
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(GetModuleHandleA(nullptr), GetModuleHandleA(nullptr));
}

TEST(Process, CreateDirectoryReportsWindowsErrorCodes) {
    const ScratchDirectory root("win32_dir");
    std::string made = (root / "pascal").string();
    std::FILE* file = std::fopen((root / "plain").string().c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);

    EXPECT_TRUE(CreateDirectoryA(made.c_str(), nullptr));
    EXPECT_TRUE(fs::is_directory(made));
    struct Case {
        std::string path;
        DWORD error;
    } cases[] = {
        {made, ERROR_ALREADY_EXISTS},
        {(root / "plain").string(), ERROR_ALREADY_EXISTS},   // any kind of entry
        {(root / "missing" / "x").string(), ERROR_PATH_NOT_FOUND},
        {(root / "plain" / "x").string(), ERROR_PATH_NOT_FOUND},
        {"", ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_FALSE(CreateDirectoryA(c.path.c_str(), nullptr)) << c.path;
        EXPECT_EQ(GetLastError(), c.error) << c.path;
    }
    // A backslash separates directories, as on Windows.
    EXPECT_TRUE(CreateDirectoryA((made + "\\unit").c_str(), nullptr));
    EXPECT_TRUE(fs::is_directory(root / "pascal" / "unit"));
}

int hookCalls = 0;
std::string hookOrder;
void firstHook() { hookOrder += "1"; ++hookCalls; }
void secondHook() { hookOrder += "2"; ++hookCalls; }

TEST(Process, EndHooksRunNewestFirstAndOnce) {
    win32::addProcessEndHook(firstHook);
    win32::addProcessEndHook(secondHook);
    win32::addProcessEndHook(firstHook);   // kept once
    win32::runProcessEndHooks();
    win32::runProcessEndHooks();
    EXPECT_EQ(hookOrder, "21");
    EXPECT_EQ(hookCalls, 2);
    win32::removeProcessEndHook(firstHook);
    win32::removeProcessEndHook(secondHook);
}

int backendAnswer = 0;
int fakeBackend(HWND, LPCSTR, LPCSTR, UINT) { return backendAnswer; }

TEST(MessageBox, StandardErrorFormAndBackEnd) {
    win32::MessageBoxBackend before = win32::setMessageBoxBackend(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "line 1\nline 2\n", "Exception", MB_OK), IDOK);
    EXPECT_EQ(MessageBoxA(nullptr, "no line end", "Error!", MB_ICONWARNING), IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Exception\nline 1\nline 2\nError!\nno line end\n");

    win32::setMessageBoxBackend(fakeBackend);
    backendAnswer = IDNO;
    EXPECT_EQ(MessageBoxA(nullptr, "q", "c", MB_YESNO), IDNO);
    backendAnswer = -1;   // the back end cannot show it: standard error takes it
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_OK), IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "c\nt\n");
    win32::setMessageBoxBackend(before);
}

// The box's code page 1252 reaches standard error in the encoding of the C
// locale, so that its letters read as they would in the box.
TEST(MessageBox, StandardErrorFormWritesTheLocalesEncoding) {
    win32::MessageBoxBackend before = win32::setMessageBoxBackend(nullptr);
    const struct {
        const char* locale;
        std::string written;
    } cases[] = {
        {"C.UTF-8", "Ausnahme \xE2\x80\x9E\nDatei ge\xC3\xB6" "ffnet \xE2\x82\xAC\n"},
        {"C", "Ausnahme ?\nDatei ge?ffnet ?\n"},   // ASCII: what it lacks becomes "?"
    };
    for (const auto& c : cases) {
        ASSERT_NE(std::setlocale(LC_CTYPE, c.locale), nullptr) << c.locale;
        testing::internal::CaptureStderr();
        EXPECT_EQ(MessageBoxA(nullptr, "Datei ge\xF6" "ffnet \x80", "Ausnahme \x84", MB_OK), IDOK);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.written) << c.locale;
    }
    std::setlocale(LC_CTYPE, "C");
    win32::setMessageBoxBackend(before);
}

} // namespace
} // namespace vintor::test
