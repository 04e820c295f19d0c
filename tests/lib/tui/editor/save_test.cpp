// Saving keeps the file: its links, mode and owner, its old contents as the
// backup, and on any failure (no room on the disk, a size limit, no copy
// possible) the file as it was and the editor's text and modified mark; a
// file another program changed is not saved over without a question. Each
// save runs in a child process, so that it can run as an unprivileged user or
// under a file-size limit; a full disk is a small tmpfs where one may be
// mounted.
#include <csignal>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "editor_fixture.h"

namespace vintor::test {
namespace {

namespace fs = std::filesystem;
using SaveTest = EditorTest;

// Each case gets its own directory, where it makes files, opens one in the editor, replaces the
// whole text with the case's text and may let another program change the files before saving. The
// save runs in a forked child that can drop to another user or carry a file-size limit; the child
// fills a Report and writes it back through a pipe as raw bytes, which is why Report is plain data
// with a fixed-size array. The parent compares the Report's saved flag, modified mark, kept text
// and dialog codes with the case, then runs the case's check on the directory. Cases needing root
// are skipped without it, and tmpfs cases are skipped where no tmpfs can be mounted.
struct Report {
    int saved = -1;
    int modified = -1;
    int textKept = -1;   // the editor's text is still what was typed
    int dialogCount = 0;
    int dialogs[4] = {};
};

// One save scenario; designated initializers leave every field not named at the default below.
struct Case {
    const char* name;
    // Makes the files in the case's directory; returns the name to open.
    std::function<fs::path(const fs::path&)> setUp;
    std::string text;         // the editor's text, typed over the old one, then saved
    bool unprivileged = false;
    rlim_t sizeLimit = 0;     // RLIMIT_FSIZE of the save, 0 for none
    const char* tmpfsSize = nullptr;   // the case's directory is a tmpfs of this size
    bool needsRoot = false;   // the set-up gives files to other users
    // What another program does to the files between the load and the save.
    std::function<void(const fs::path&)> meanwhile = nullptr;
    // Answers handed to Hook::answers just before the save, for the dialogs the save asks.
    std::deque<ushort> answers = {};
    // What save() must return; the modified mark is then expected to be its negation.
    bool saved = true;
    // The dialog codes expected, in the order asked; a Report holds at most four.
    std::vector<int> dialogs = {};
    // Checks the files afterwards.
    std::function<void(const fs::path&)> check = nullptr;
};

// The case's directory as a small file system of its own, for a full disk;
// gone again with the object.
class SmallDisk {
public:
    // Mode 0777 on the mount lets an unprivileged child create files in it; a failed mount leaves
    // mounted false, and the caller skips the case.
    SmallDisk(const fs::path& d, const char* size) : dir(d) {
        const std::string options = std::string("mode=0777,size=") + size;
        mounted = ::mount("tmpfs", d.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    // A lazy detach, so the mount goes even if something still has it open; whatever the case
    // wrote on it goes with it.
    ~SmallDisk() {
        if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
    }
    // Not copyable, so that one mount is unmounted exactly once.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted = false;

private:
    fs::path dir;
};

// lstat, not stat, so a symbolic link is described itself; on failure the expectation fails and an
// all-zero stat comes back.
struct stat statOf(const fs::path& p) {
    struct stat st{};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st;
}

// Sorted, so that the checks can compare against sorted literal lists whatever order the directory
// lists in.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Forking keeps setuid and setrlimit out of the test process, and the child's save works on its
// own copy of the editor, so the parent's editor is untouched by it.
Report saveInChild(TFileEditor* e, const Case& c) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // The group is set before the user because once the user is dropped the group can no
        // longer be changed; a failure exits with 2, which the parent's status check reports. A
        // non-root run keeps its own user.
        if (c.unprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        if (c.sizeLimit) {
            std::signal(SIGXFSZ, SIG_IGN);   // a write past the limit fails with EFBIG instead
            // Soft and hard limit alike, so the child cannot raise it again.
            const rlimit limit{c.sizeLimit, c.sizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        }
        // The text before the save, to prove the save did not change the buffer.
        const std::string typed = e->text();
        // Cleared so that only the dialogs this save asks are counted.
        Hook::asked.clear();
        Report r;
        r.saved = e->save();
        r.modified = e->modified;
        r.textKept = e->text() == typed;
        for (int code : Hook::asked)
            if (r.dialogCount < 4) r.dialogs[r.dialogCount++] = code;
        // Exit 4 on a short write, so the parent sees the Report did not arrive.
        const bool written = ::write(fds[1], &r, sizeof r) == ssize_t(sizeof r);
        ::_exit(written ? 0 : 4);
    }
    ::close(fds[1]);
    Report r;
    // The parent closed its write end first, so if the child dies before writing, this read
    // returns 0 instead of blocking, and the expectation fails.
    EXPECT_EQ(::read(fds[0], &r, sizeof r), ssize_t(sizeof r));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Exit codes 2, 3 and 4 from the child, or a signal, all fail here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return r;
}

TEST_F(SaveTest, ASaveKeepsTheFileItsIdentityAndItsOldContents) {
    // As root the cases can give files to other users and check that owners are kept.
    const bool root = ::geteuid() == 0;
    // umask can only be read by setting it, so it is set to 0 and put straight back; the value
    // predicts the mode of a newly made file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // 64 KiB passes both the 4096-byte size limit and the 64k tmpfs; 8 KiB passes the size limit
    // only as a copy to the backup.
    const std::string big(64 << 10, 'B');
    const std::string old8k(8 << 10, 'o');
    // Set in a case's set-up and read in its check, so it must be reset by each case that uses it.
    ino_t inode = 0;   // of the file a case opens, where it must stay the same file
    // Two names for one inode; a save must write through it in place for b.prg to see the new
    // text.
    const auto hardLinked = [](const fs::path& d, const std::string& text) {
        writeFile(d / "a.prg", text);
        fs::create_hard_link(d / "a.prg", d / "b.prg");
        return d / "a.prg";
    };
    // The file holds text, and the directory holds only the names.
    const auto untouched = [](const char* file, const std::string& text, std::vector<std::string> names) {
        // Returns a check, so a case can use it directly or call it inside its own check.
        return [file, text, names](const fs::path& d) {
            EXPECT_EQ(readFile(d / file), text);
            EXPECT_EQ(namesIn(d), names);   // no backup, copy or temporary file left
        };
    };
    const Case cases[] = {
        {.name = "a script keeps its mode and owner; the old contents become the backup",
         .setUp = [&](const fs::path& d) {
             writeFile(d / "run.sh", "old\n");
             ::chmod((d / "run.sh").c_str(), 0750);
             // Owner and group are given only as root; without root the file stays the tester's.
             if (root) {
                 EXPECT_EQ(::chown((d / "run.sh").c_str(), 4242, 4343), 0);
             }
             return d / "run.sh";
         },
         .text = "new old\n",
         .check = [&](const fs::path& d) {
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
        {.name = "through a symbolic link the file it names is saved, beside it its backup, and the link stays",
         .setUp = [](const fs::path& d) {
             fs::create_directory(d / "real");
             writeFile(d / "real" / "target.prg", "old\n");
             // The relative target resolves from the link's directory, so the backup is expected
             // in real, beside the file.
             fs::create_symlink("real/target.prg", d / "link.prg");
             return d / "link.prg";
         },
         .text = "new old\n",
         .check = [](const fs::path& d) {
             ASSERT_TRUE(fs::is_symlink(d / "link.prg"));
             EXPECT_EQ(fs::read_symlink(d / "link.prg"), "real/target.prg");
             EXPECT_EQ(readFile(d / "real" / "target.prg"), "new old\n");
             EXPECT_EQ(readFile(d / "real" / "target.bak"), "old\n");
             EXPECT_FALSE(fs::exists(d / "link.bak"));
         }},
        {.name = "a link to a file still to be made makes it",
         .setUp = [](const fs::path& d) {
             fs::create_directory(d / "real");
             fs::create_symlink("real/later.prg", d / "link.prg");
             return d / "link.prg";
         },
         .text = "new",
         .check = [&](const fs::path& d) {
             EXPECT_TRUE(fs::is_symlink(d / "link.prg"));
             EXPECT_EQ(readFile(d / "real" / "later.prg"), "new");
             // A file the save creates gets 0666 less the umask: with a mask of 022 that is 0644.
             EXPECT_EQ(statOf(d / "real" / "later.prg").st_mode & 0777, 0666u & ~mask);
             EXPECT_EQ(namesIn(d / "real"), std::vector<std::string>{"later.prg"});
         }},
        {.name = "a file with two hard links keeps them; its old contents are copied to the backup",
         .setUp = [&](const fs::path& d) { return hardLinked(d, "old\n"); },
         .text = "new old\n",
         .check = [](const fs::path& d) {
             EXPECT_EQ(readFile(d / "a.prg"), "new old\n");
             EXPECT_EQ(readFile(d / "b.prg"), "new old\n");
             // The same inode for both names shows the file was rewritten in place, not replaced
             // by a new one.
             EXPECT_EQ(statOf(d / "a.prg").st_ino, statOf(d / "b.prg").st_ino);
             EXPECT_EQ(statOf(d / "a.prg").st_nlink, 2u);
             EXPECT_EQ(readFile(d / "a.bak"), "old\n");
             EXPECT_EQ(namesIn(d), (std::vector<std::string>{"a.bak", "a.prg", "b.prg"}));
         }},
        {.name = "in a directory the user may not write, a file with contents is left as it was: "
                 "no copy of it can be made to write it in place",
         .setUp = [](const fs::path& d) {
             // The new text is shorter than the old, so writing in place without a backup would
             // lose the old tail.
             writeFile(d / "f.prg", "old text that is longer\n");
             ::chmod((d / "f.prg").c_str(), 0666);
             ::chmod(d.c_str(), 0555);
             return d / "f.prg";
         },
         .text = "old text", .unprivileged = true, .saved = false, .dialogs = {edNotSaved},
         .check = untouched("f.prg", "old text that is longer\n", {"f.prg"})},
        {.name = "in a directory the user may not write, an empty file is written in place: it has nothing to lose",
         .setUp = [](const fs::path& d) {
             // An empty file loses nothing if written in place, so the save goes ahead and only
             // warns with edNoBackup.
             writeFile(d / "f.prg", "");
             ::chmod((d / "f.prg").c_str(), 0666);
             ::chmod(d.c_str(), 0555);
             return d / "f.prg";
         },
         .text = "new", .unprivileged = true, .dialogs = {edNoBackup},
         .check = [](const fs::path& d) {
             EXPECT_EQ(readFile(d / "f.prg"), "new");
             EXPECT_EQ(namesIn(d), std::vector<std::string>{"f.prg"});
         }},
        {.name = "a file named as a backup is not its own backup",
         .setUp = [](const fs::path& d) {
             // The backup name would be the file's own name, so no separate backup appears.
             writeFile(d / "notes.bak", "old\n");
             return d / "notes.bak";
         },
         .text = "new old\n",
         .check = [](const fs::path& d) {
             EXPECT_EQ(readFile(d / "notes.bak"), "new old\n");
             EXPECT_EQ(namesIn(d), std::vector<std::string>{"notes.bak"});
         }},
        {.name = "a file the user may not write is refused, not replaced",
         .setUp = [](const fs::path& d) {
             // The writable directory would allow replacing the file by a new one; the save must
             // refuse instead.
             writeFile(d / "ro.prg", "old\n");
             ::chmod((d / "ro.prg").c_str(), 0444);
             ::chmod(d.c_str(), 0777);
             return d / "ro.prg";
         },
         .text = "new old\n", .unprivileged = true, .saved = false, .dialogs = {edCreateError},
         .check = untouched("ro.prg", "old\n", {"ro.prg"})},

        // Another user's file keeps its owner and group: where the user may not
        // give them to a new file, it is written in place after its backup.
        {.name = "another user's group-writable file stays theirs",
         .setUp = [&](const fs::path& d) {
             // Group 65534 is the group the child sets, so the 0664 mode lets the child write the
             // file while owner 4242 stays.
             writeFile(d / "f.prg", "old\n");
             EXPECT_EQ(::chown((d / "f.prg").c_str(), 4242, 65534), 0);
             ::chmod((d / "f.prg").c_str(), 0664);
             inode = statOf(d / "f.prg").st_ino;
             return d / "f.prg";
         },
         .text = "new old\n", .unprivileged = true, .needsRoot = true,
         .check = [&](const fs::path& d) {
             const struct stat st = statOf(d / "f.prg");
             EXPECT_EQ(st.st_uid, 4242u);
             EXPECT_EQ(st.st_gid, 65534u);
             EXPECT_EQ(st.st_mode & 07777, 0664u);
             EXPECT_EQ(st.st_ino, inode);
             EXPECT_EQ(readFile(d / "f.prg"), "new old\n");
             EXPECT_EQ(readFile(d / "f.bak"), "old\n");
             EXPECT_EQ(namesIn(d), (std::vector<std::string>{"f.bak", "f.prg"}));
         }},
        {.name = "the user's own file in a group the user is not in keeps its group",
         .setUp = [&](const fs::path& d) {
             // The owner is the child's user and the group is 4343; the check holds the group and
             // mode unchanged.
             writeFile(d / "f.prg", "old\n");
             EXPECT_EQ(::chown((d / "f.prg").c_str(), 65534, 4343), 0);
             ::chmod((d / "f.prg").c_str(), 0640);
             return d / "f.prg";
         },
         .text = "new old\n", .unprivileged = true, .needsRoot = true,
         .check = [&](const fs::path& d) {
             const struct stat st = statOf(d / "f.prg");
             EXPECT_EQ(st.st_uid, 65534u);
             EXPECT_EQ(st.st_gid, 4343u);
             EXPECT_EQ(st.st_mode & 07777, 0640u);
             EXPECT_EQ(readFile(d / "f.prg"), "new old\n");
             EXPECT_EQ(readFile(d / "f.bak"), "old\n");
         }},

        // No room: the file is left exactly as it was, and the box says it was not saved.
        {.name = "a new text past the size limit leaves the file and its backup as they were",
         .setUp = [](const fs::path& d) {
             // The 64 KiB text passes the 4096-byte limit, and the old backup must survive too.
             writeFile(d / "f.prg", "old\n");
             writeFile(d / "f.bak", "older\n");
             return d / "f.prg";
         },
         .text = big, .sizeLimit = 4096, .saved = false, .dialogs = {edNotSaved},
         .check = [](const fs::path& d) {
             EXPECT_EQ(readFile(d / "f.prg"), "old\n");
             EXPECT_EQ(readFile(d / "f.bak"), "older\n");
             EXPECT_EQ(namesIn(d), (std::vector<std::string>{"f.bak", "f.prg"}));
         }},
        {.name = "a hard-linked file whose new text passes the size limit is left as it was",
         .setUp = [&](const fs::path& d) { return hardLinked(d, "old\n"); },
         .text = big, .sizeLimit = 4096, .saved = false, .dialogs = {edNotSaved},
         .check = [&](const fs::path& d) {
             untouched("a.prg", "old\n", {"a.prg", "b.prg"})(d);
             EXPECT_EQ(statOf(d / "a.prg").st_nlink, 2u);
         }},
        {.name = "a hard-linked file whose copy passes the size limit is left as it was",
         .setUp = [&](const fs::path& d) { return hardLinked(d, old8k); },
         .text = "new", .sizeLimit = 4096, .saved = false, .dialogs = {edNotSaved},
         .check = untouched("a.prg", old8k, {"a.prg", "b.prg"})},
        {.name = "on a full disk a hard-linked file is left as it was",
         .setUp = [&](const fs::path& d) { return hardLinked(d, old8k); },
         .text = big, .tmpfsSize = "64k", .saved = false, .dialogs = {edNotSaved},
         .check = untouched("a.prg", old8k, {"a.prg", "b.prg"})},
        {.name = "on a disk too full for its copy a hard-linked file is left as it was",
         .setUp = [&](const fs::path& d) {
             // 40 KiB of filler and the 20 KiB file leave less than 20 KiB of the 64 KiB disk, too
             // little for the copy.
             writeFile(d / "filler", std::string(40 << 10, 'f'));
             return hardLinked(d, std::string(20 << 10, 'o'));
         },
         .text = "new", .tmpfsSize = "64k", .saved = false, .dialogs = {edNotSaved},
         .check = untouched("a.prg", std::string(20 << 10, 'o'), {"a.prg", "b.prg", "filler"})},
        {.name = "on a full disk a file is left as it was, and so is its backup",
         .setUp = [&](const fs::path& d) {
             writeFile(d / "f.prg", old8k);
             writeFile(d / "f.bak", "older\n");
             return d / "f.prg";
         },
         .text = big, .tmpfsSize = "64k", .saved = false, .dialogs = {edNotSaved},
         .check = [&](const fs::path& d) {
             untouched("f.prg", old8k, {"f.bak", "f.prg"})(d);
             EXPECT_EQ(readFile(d / "f.bak"), "older\n");
         }},
        {.name = "on a disk with room for the copy and the new text a hard-linked file is saved",
         .setUp = [&](const fs::path& d) { return hardLinked(d, old8k); },
         .text = std::string(24 << 10, 'n'), .tmpfsSize = "64k",
         .check = [&](const fs::path& d) {
             EXPECT_EQ(readFile(d / "b.prg"), std::string(24 << 10, 'n'));
             EXPECT_EQ(readFile(d / "a.bak"), old8k);
             EXPECT_EQ(namesIn(d), (std::vector<std::string>{"a.bak", "a.prg", "b.prg"}));
         }},

        // Another program's change since the load is not saved over without asking.
        {.name = "a file changed since it was opened: No keeps the other program's text",
         .setUp = [](const fs::path& d) {
             writeFile(d / "f.prg", "old\n");
             return d / "f.prg";
         },
         .text = "new old\n",
         .meanwhile = [](const fs::path& d) { writeFile(d / "f.prg", "theirs\n"); },
         .answers = {cmNo}, .saved = false, .dialogs = {edFileChanged},
         .check = untouched("f.prg", "theirs\n", {"f.prg"})},
        {.name = "a file changed since it was opened: Yes saves, the other program's text becoming the backup",
         .setUp = [](const fs::path& d) {
             writeFile(d / "f.prg", "old\n");
             return d / "f.prg";
         },
         .text = "new old\n",
         .meanwhile = [](const fs::path& d) { writeFile(d / "f.prg", "theirs\n"); },
         .answers = {cmYes}, .dialogs = {edFileChanged},
         .check = [](const fs::path& d) {
             EXPECT_EQ(readFile(d / "f.prg"), "new old\n");
             EXPECT_EQ(readFile(d / "f.bak"), "theirs\n");
         }},
        {.name = "a change that keeps the size is seen by the modification time",
         .setUp = [](const fs::path& d) {
             writeFile(d / "f.prg", "old\n");
             return d / "f.prg";
         },
         .text = "new old\n",
         .meanwhile = [](const fs::path& d) {
             // "OLD\n" has the same four bytes as "old\n", so only the modification time, moved
             // five seconds on, can show the change even within the same second.
             const struct stat st = statOf(d / "f.prg");
             writeFile(d / "f.prg", "OLD\n");
             const timespec times[2] = {st.st_atim, {st.st_mtim.tv_sec + 5, st.st_mtim.tv_nsec}};
             ::utimensat(AT_FDCWD, (d / "f.prg").c_str(), times, 0);
         },
         .answers = {cmCancel}, .saved = false, .dialogs = {edFileChanged},
         .check = untouched("f.prg", "OLD\n", {"f.prg"})},
        {.name = "a file removed since it was opened: Yes makes it anew",
         .setUp = [](const fs::path& d) {
             writeFile(d / "f.prg", "old\n");
             return d / "f.prg";
         },
         .text = "new old\n",
         .meanwhile = [](const fs::path& d) { fs::remove(d / "f.prg"); },
         .answers = {cmYes}, .dialogs = {edFileChanged},
         .check = [](const fs::path& d) {
             EXPECT_EQ(readFile(d / "f.prg"), "new old\n");
             EXPECT_EQ(namesIn(d), std::vector<std::string>{"f.prg"});
         }},
        {.name = "a FIFO put in the file's place is not written to, and nothing waits for a reader",
         .setUp = [](const fs::path& d) {
             writeFile(d / "f.prg", "old\n");
             return d / "f.prg";
         },
         .text = "new old\n",
         .meanwhile = [](const fs::path& d) {
             // If the save opened the FIFO for writing, it would block with no reader; it must end
             // in edCreateError instead.
             fs::remove(d / "f.prg");
             EXPECT_EQ(::mkfifo((d / "f.prg").c_str(), 0666), 0);
         },
         .answers = {cmYes}, .saved = false, .dialogs = {edFileChanged, edCreateError},
         .check = [](const fs::path& d) {
             EXPECT_TRUE(fs::is_fifo(d / "f.prg"));
             EXPECT_EQ(namesIn(d), std::vector<std::string>{"f.prg"});
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh directory per case, named case0, case1 and so on, so cases cannot see each
        // other's files.
        const fs::path d = dir / ("case" + std::to_string(n++));
        fs::create_directory(d);
        ::chmod(dir.c_str(), 0755);
        ::chmod(d.c_str(), 0777);
        if (c.needsRoot && !root) {
            std::cout << "skipped without root (it gives files to other users): " << c.name << "\n";
            continue;
        }
        // The disk lives to the end of the iteration, so any mount is detached after the check and
        // before the next case.
        const SmallDisk disk(d, c.tmpfsSize ? c.tmpfsSize : "0");
        if (c.tmpfsSize && !disk.mounted) {
            std::cout << "skipped, no tmpfs may be mounted here: " << c.name << "\n";
            continue;
        }
        const fs::path file = c.setUp(d);
        // Installed before the open, so every dialog of the case goes through the hook.
        TEditor::editorDialog = Hook::dialog;
        ASSERT_NE(open(file), nullptr);
        // Selecting everything and pasting replaces the old text in one edit, which must leave the
        // editor modified or the save would have nothing to do.
        ed()->setSelect(0, ed()->bufLength(), False);
        ed()->pasteText(c.text.data(), c.text.size());
        ASSERT_TRUE(ed()->modified);
        // After the open, so the editor's record of the file is the set-up's and the change looks
        // like another program's.
        if (c.meanwhile) c.meanwhile(d);
        Hook::answers = c.answers;
        const Report r = saveInChild(ed(), c);
        EXPECT_EQ(r.saved, c.saved);
        // The modified mark must be cleared exactly when the save succeeded.
        EXPECT_EQ(r.modified, !c.saved);
        EXPECT_EQ(r.textKept, 1);
        EXPECT_EQ(std::vector<int>(r.dialogs, r.dialogs + r.dialogCount), c.dialogs);
        c.check(d);
        // The window is destroyed so the next case opens its file in a fresh editor.
        TObject::destroy(window);
        ::chmod(d.c_str(), 0777);   // so that the fixture can clean up
    }
}

}  // namespace
}  // namespace vintor::test
