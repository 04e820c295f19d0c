// Saving keeps the file: its links, mode and owner, its old contents as the
// backup, and on any failure the file as it was and the editor's text and
// modified mark. Each save runs in a child process, so that it can run as an
// unprivileged user or under a file-size limit.
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "editor_fixture.h"

namespace edtest {
namespace {

namespace fs = std::filesystem;
using Saves = EditorTest;

struct Report {
    int saved = -1;
    int modified = -1;
    int textKept = -1;   // the editor's text is still what was typed
    int dialogCount = 0;
    int dialogs[4] = {};
};

struct Case {
    const char* name;
    // Makes the files in the case's directory; returns the name to open.
    std::function<fs::path(const fs::path&)> setUp;
    std::string text;         // the editor's text, typed over the old one, then saved
    bool unprivileged = false;
    rlim_t sizeLimit = 0;     // RLIMIT_FSIZE of the save, 0 for none
    bool saved = true;
    std::vector<int> dialogs;
    // Checks the files afterwards.
    std::function<void(const fs::path&)> check;
};

struct stat statOf(const fs::path& p) {
    struct stat st{};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st;
}

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

Report saveInChild(TFileEditor* e, const Case& c) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (c.unprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        if (c.sizeLimit) {
            std::signal(SIGXFSZ, SIG_IGN);   // a write past the limit fails with EFBIG instead
            const rlimit limit{c.sizeLimit, c.sizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        }
        const std::string typed = e->text();
        Hook::asked.clear();
        Report r;
        r.saved = e->save();
        r.modified = e->modified;
        r.textKept = e->text() == typed;
        for (int code : Hook::asked)
            if (r.dialogCount < 4) r.dialogs[r.dialogCount++] = code;
        const bool written = ::write(fds[1], &r, sizeof r) == ssize_t(sizeof r);
        ::_exit(written ? 0 : 4);
    }
    ::close(fds[1]);
    Report r;
    EXPECT_EQ(::read(fds[0], &r, sizeof r), ssize_t(sizeof r));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return r;
}

TEST_F(Saves, ASaveKeepsTheFileItsIdentityAndItsOldContents) {
    const bool root = ::geteuid() == 0;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const std::string big(64 << 10, 'B');
    const Case cases[] = {
        {"a script keeps its mode and owner; the old contents become the backup",
         [&](const fs::path& d) {
             writeFile(d / "run.sh", "old\n");
             ::chmod((d / "run.sh").c_str(), 0750);
             if (root) {
                 EXPECT_EQ(::chown((d / "run.sh").c_str(), 4242, 4343), 0);
             }
             return d / "run.sh";
         },
         "new old\n", false, 0, true, {},
         [&](const fs::path& d) {
             EXPECT_EQ(readFile(d / "run.sh"), "new old\n");
             EXPECT_EQ(readFile(d / "run.bak"), "old\n");
             const struct stat st = statOf(d / "run.sh");
             EXPECT_EQ(st.st_mode & 07777, 0750u);
             if (root) {
                 EXPECT_EQ(st.st_uid, 4242u);
                 EXPECT_EQ(st.st_gid, 4343u);
             }
             EXPECT_EQ(namesIn(d), (std::vector<std::string>{"run.bak", "run.sh"}));   // no temporary file left
         }},
        {"through a symbolic link the file it names is saved, beside it its backup, and the link stays",
         [](const fs::path& d) {
             fs::create_directory(d / "real");
             writeFile(d / "real" / "target.prg", "old\n");
             fs::create_symlink("real/target.prg", d / "link.prg");
             return d / "link.prg";
         },
         "new old\n", false, 0, true, {},
         [](const fs::path& d) {
             ASSERT_TRUE(fs::is_symlink(d / "link.prg"));
             EXPECT_EQ(fs::read_symlink(d / "link.prg"), "real/target.prg");
             EXPECT_EQ(readFile(d / "real" / "target.prg"), "new old\n");
             EXPECT_EQ(readFile(d / "real" / "target.bak"), "old\n");
             EXPECT_FALSE(fs::exists(d / "link.bak"));
         }},
        {"a link to a file still to be made makes it",
         [](const fs::path& d) {
             fs::create_directory(d / "real");
             fs::create_symlink("real/later.prg", d / "link.prg");
             return d / "link.prg";
         },
         "new", false, 0, true, {},
         [&](const fs::path& d) {
             EXPECT_TRUE(fs::is_symlink(d / "link.prg"));
             EXPECT_EQ(readFile(d / "real" / "later.prg"), "new");
             EXPECT_EQ(statOf(d / "real" / "later.prg").st_mode & 0777, 0666u & ~mask);
             EXPECT_EQ(namesIn(d / "real"), std::vector<std::string>{"later.prg"});
         }},
        {"a file with two hard links keeps them; its old contents are copied to the backup",
         [](const fs::path& d) {
             writeFile(d / "a.prg", "old\n");
             fs::create_hard_link(d / "a.prg", d / "b.prg");
             return d / "a.prg";
         },
         "new old\n", false, 0, true, {},
         [](const fs::path& d) {
             EXPECT_EQ(readFile(d / "a.prg"), "new old\n");
             EXPECT_EQ(readFile(d / "b.prg"), "new old\n");
             EXPECT_EQ(statOf(d / "a.prg").st_ino, statOf(d / "b.prg").st_ino);
             EXPECT_EQ(statOf(d / "a.prg").st_nlink, 2u);
             EXPECT_EQ(readFile(d / "a.bak"), "old\n");
         }},
        {"in a directory the user may not write, the file is written in place and no backup is reported",
         [](const fs::path& d) {
             writeFile(d / "f.prg", "old text that is longer\n");
             ::chmod((d / "f.prg").c_str(), 0666);
             ::chmod(d.c_str(), 0555);
             return d / "f.prg";
         },
         "old text", true, 0, true, {edNoBackup},
         [](const fs::path& d) {
             EXPECT_EQ(readFile(d / "f.prg"), "old text");   // cut to the new length
             EXPECT_EQ(namesIn(d), std::vector<std::string>{"f.prg"});
         }},
        {"a file named as a backup is not its own backup",
         [](const fs::path& d) {
             writeFile(d / "notes.bak", "old\n");
             return d / "notes.bak";
         },
         "new old\n", false, 0, true, {},
         [](const fs::path& d) {
             EXPECT_EQ(readFile(d / "notes.bak"), "new old\n");
             EXPECT_EQ(namesIn(d), std::vector<std::string>{"notes.bak"});
         }},
        {"a file the user may not write is refused, not replaced",
         [](const fs::path& d) {
             writeFile(d / "ro.prg", "old\n");
             ::chmod((d / "ro.prg").c_str(), 0444);
             ::chmod(d.c_str(), 0777);
             return d / "ro.prg";
         },
         "new old\n", true, 0, false, {edCreateError},
         [](const fs::path& d) {
             EXPECT_EQ(readFile(d / "ro.prg"), "old\n");
             EXPECT_EQ(namesIn(d), std::vector<std::string>{"ro.prg"});
         }},
        {"a write that fails midway leaves the file and its backup as they were",
         [](const fs::path& d) {
             writeFile(d / "f.prg", "old\n");
             writeFile(d / "f.bak", "older\n");
             return d / "f.prg";
         },
         big, false, 4096, false, {edWriteError},
         [](const fs::path& d) {
             EXPECT_EQ(readFile(d / "f.prg"), "old\n");
             EXPECT_EQ(readFile(d / "f.bak"), "older\n");
             EXPECT_EQ(namesIn(d), (std::vector<std::string>{"f.bak", "f.prg"}));
         }},
        {"a hard-linked file whose write in place fails midway still has its old contents in the backup",
         [](const fs::path& d) {
             writeFile(d / "a.prg", "old\n");
             fs::create_hard_link(d / "a.prg", d / "b.prg");
             return d / "a.prg";
         },
         big, false, 4096, false, {edWriteError},
         [](const fs::path& d) {
             EXPECT_EQ(readFile(d / "a.bak"), "old\n");
             EXPECT_EQ(statOf(d / "a.prg").st_nlink, 2u);
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path d = dir / ("case" + std::to_string(n++));
        fs::create_directory(d);
        ::chmod(dir.c_str(), 0755);
        ::chmod(d.c_str(), 0777);
        const fs::path file = c.setUp(d);
        TEditor::editorDialog = Hook::dialog;
        ASSERT_NE(open(file), nullptr);
        ed()->setSelect(0, ed()->bufLength(), False);
        ed()->pasteText(c.text.data(), c.text.size());
        ASSERT_TRUE(ed()->modified);
        const Report r = saveInChild(ed(), c);
        EXPECT_EQ(r.saved, c.saved);
        EXPECT_EQ(r.modified, !c.saved);
        EXPECT_EQ(r.textKept, 1);
        EXPECT_EQ(std::vector<int>(r.dialogs, r.dialogs + r.dialogCount), c.dialogs);
        c.check(d);
        TObject::destroy(window);
        ::chmod(d.c_str(), 0777);   // so that the fixture can clean up
    }
}

}  // namespace
}  // namespace edtest
