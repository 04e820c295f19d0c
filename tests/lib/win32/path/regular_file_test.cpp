// Opening the program's files: regular files open as open(2), fopen and
// std::filebuf open them; a FIFO, a device or a directory is refused at once,
// without waiting for a writer or a reader.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <testsupport/files.h>
#include <testsupport/scratch_directory.h>

#include "win32/regular_file.h"

namespace vintor::test {
namespace {

TEST(RegularFile, RegularFilesOpenBlockingAndEverythingElseIsRefusedAtOnce) {
    ScratchDirectory dir("regular");
    writeFile(dir / "a.txt", "abc");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0666), 0);

    const int fd = win32::openRegularFile((dir / "a.txt").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);   // reads wait as they would have
    ::close(fd);

    const struct {
        const char* path;
        int flags;
        int error;
    } refused[] = {
        {"pipe", O_RDONLY, EINVAL},   // no writer: a plain open would wait for one
        {"pipe", O_WRONLY, ENXIO},    // no reader
        {"pipe", O_RDWR, EINVAL},
        {"/dev/zero", O_RDONLY, EINVAL},   // would read without end
        {"/dev/null", O_WRONLY | O_CREAT | O_TRUNC, EINVAL},
        {".", O_RDONLY, EISDIR},
        {"missing", O_RDONLY, ENOENT},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path);
        const std::string path = c.path[0] == '/' ? c.path : (dir / c.path).string();
        errno = 0;
        EXPECT_EQ(win32::openRegularFile(path.c_str(), c.flags), -1);
        EXPECT_EQ(errno, c.error);
        EXPECT_EQ(win32::fopenRegularFile(path.c_str(), (c.flags & O_ACCMODE) == O_RDONLY ? "rb" : "r+b"), nullptr);
        EXPECT_EQ(win32::openRegularFileBuffer(path.c_str(), std::ios::in | std::ios::binary), nullptr);
    }
}

TEST(RegularFile, TheStreamFormsOpenAsFopenAndFilebufDo) {
    ScratchDirectory dir("regular");
    writeFile(dir / "a.txt", "abc");

    std::FILE* f = win32::fopenRegularFile((dir / "a.txt").c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    char got[4] = {};
    EXPECT_EQ(std::fread(got, 1, 3, f), 3u);
    EXPECT_EQ(std::string(got), "abc");
    EXPECT_EQ(std::fputs("d", f), 1);
    std::fclose(f);
    EXPECT_EQ(readFile(dir / "a.txt"), "abcd");

    f = win32::fopenRegularFile((dir / "a.txt").c_str(), "w+b");   // cut to nothing, made where missing
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(readFile(dir / "a.txt"), "");
    EXPECT_EQ(win32::fopenRegularFile((dir / "a.txt").c_str(), "wxb"), nullptr);
    EXPECT_EQ(errno, EEXIST);
    f = win32::fopenRegularFile((dir / "new.txt").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(std::filesystem::exists(dir / "new.txt"));

    {
        auto out = win32::openRegularFileBuffer((dir / "b.txt").c_str(), std::ios::out | std::ios::binary);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->sputn("xyz", 3), 3);
    }
    EXPECT_EQ(readFile(dir / "b.txt"), "xyz");
    auto in = win32::openRegularFileBuffer((dir / "b.txt").c_str(), std::ios::in | std::ios::binary);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->sbumpc(), 'x');
    EXPECT_EQ(in->pubseekoff(0, std::ios::end, std::ios::in), std::streampos(3));
}

} // namespace
} // namespace vintor::test
