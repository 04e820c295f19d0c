// TFileEditor: an editor on a file, loaded whole and written back whole.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "filesave.h"
#include "tui/editor.h"
#include "win32/file_names.h"
#include "win32/regular_file.h"

const char* const TFileEditor::backupExt = ".bak";

namespace {

// The absolute form of a file name: relative to the working directory, with
// "." and ".." resolved and repeated '/' folded. False when it does not fit.
bool expandName(const char* name, char (&out)[TFileEditor::maxPath]) {
    std::string path = name;
    if (path.empty() || path[0] != '/') {
        std::vector<char> cwd(TFileEditor::maxPath);
        if (!getcwd(cwd.data(), cwd.size())) return false;
        std::string full = cwd.data();
        full += '/';
        path = full + path;
    }
    std::vector<std::string> parts;
    size_t i = 0;
    while (i < path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        const std::string part = path.substr(i, j - i);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string result(1, '/');
    for (const std::string& p : parts) {
        if (result.size() > 1) result += '/';
        result += p;
    }
    if (result.size() >= TFileEditor::maxPath) return false;
    std::memcpy(out, result.c_str(), result.size() + 1);
    return true;
}

// The path the editor opens for a name as the screen holds it: the name in
// the file system's spelling, made absolute. False when it does not fit.
bool pathOfName(const char* name, char (&out)[TFileEditor::maxPath]) {
    return expandName(win32::fileSystemName(name).c_str(), out);
}

TFileEditor::FileStamp stampOf(const struct stat& st) {
    return {true, (long long)st.st_size, (long long)st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

// The file under path as it is now (through symbolic links); a missing one
// has the empty stamp.
TFileEditor::FileStamp stampOf(const char* path) {
    struct stat st{};
    return ::stat(path, &st) == 0 ? stampOf(st) : TFileEditor::FileStamp{};
}

}  // namespace

TFileEditor::TFileEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         TIndicator* aIndicator, const char* aFileName)
    : TEditor(bounds, aHScrollBar, aVScrollBar, aIndicator, 0) {
    fileName[0] = 0;
    if (aFileName && *aFileName) {
        if (!pathOfName(aFileName, fileName)) {
            std::snprintf(fileName, sizeof fileName, "%s", win32::fileSystemName(aFileName).c_str());
            editorDialog(edReadError, fileName);
            isValid = False;
        } else {
            isValid = loadFile();
        }
    }
}

Boolean TFileEditor::loadFile() {
    // Not a FIFO or device: that would wait for a writer or read without end.
    const int fd = win32::openRegularFile(fileName, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            stamp = {};
            setText("");
            return True;
        }
        editorDialog(edReadError, fileName);
        return False;
    }
    struct stat st{};
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const auto tooLarge = [&](unsigned long long fileSize) {
        ::close(fd);
        buffer.clear();
        editorDialog(edFileTooLarge, fileName, fileSize);
        return False;
    };
    if (regular && uint64_t(st.st_size) > maxBufSize) return tooLarge(uint64_t(st.st_size));

    // Straight into the buffer: room for the whole file (and one byte more,
    // to see its end) at the first read, more only for a file that grows.
    buffer.clear();
    uint want = regular ? uint(st.st_size) + 1 : 1;
    for (;;) {
        uint room = 0;
        char* space = buffer.appendSpace(want, room);
        if (!space) return tooLarge(regular ? uint64_t(st.st_size) : buffer.length());
        const ssize_t n = ::read(fd, space, room);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            buffer.clear();
            editorDialog(edReadError, fileName);
            return False;
        }
        buffer.appended(uint(n));
        if (buffer.length() > maxBufSize) return tooLarge(buffer.length());
        want = 1;
    }
    ::close(fd);
    stamp = regular ? stampOf(st) : FileStamp{};
    textReset();
    return True;
}

Boolean TFileEditor::save() {
    if (fileName[0] == 0) return saveAs();
    return saveFile();
}

Boolean TFileEditor::saveAs() {
    Boolean res = False;
    if (editorDialog(edSaveAs, fileName) != cmCancel) {
        char expanded[maxPath];
        if (fileName[0] != 0 && expandName(fileName, expanded)) std::memcpy(fileName, expanded, sizeof expanded);
        if (owner) message(owner, evBroadcast, cmUpdateTitle, nullptr);
        // The name was chosen just now: what is there is the user's to replace.
        stamp = stampOf(fileName);
        res = fileName[0] != 0 && saveFile();
    }
    return res;
}

Boolean TFileEditor::saveFile() {
    const auto writeText = [this](int fd) {
        bool ok = true;
        buffer.forEachPiece([&](const char* p, size_t n) { ok = ok && writeAll(fd, p, n); });
        return ok;
    };
    // Another program changed or removed the file since it was read: its
    // changes are lost unless the user means it.
    if (stampOf(fileName) != stamp && editorDialog(edFileChanged, fileName) != cmYes) return False;
    const SaveResult r =
        saveFileKeepingIt(fileName, editorFlags & efBackupFiles ? backupExt : nullptr, buffer.length(), writeText);
    // Whatever came of it, the file is now as this save left it (a write in
    // place undone still changes its time), not another program's doing.
    stamp = stampOf(fileName);
    switch (r.outcome) {
    case SaveOutcome::createFailed:
        editorDialog(edCreateError, fileName);
        return False;
    case SaveOutcome::notSaved:
        editorDialog(edNotSaved, fileName, r.error);
        return False;
    case SaveOutcome::writeFailed:
        editorDialog(edWriteError, fileName);
        return False;
    case SaveOutcome::savedWithoutBackup:
    case SaveOutcome::saved:
        break;
    }
    modified = False;
    update(ufUpdate);
    if (r.outcome == SaveOutcome::savedWithoutBackup) editorDialog(edNoBackup, fileName);
    return True;
}

Boolean TFileEditor::valid(ushort command) {
    if (command == cmValid) return isValid;
    if (modified) {
        const int d = fileName[0] == 0 ? edSaveUntitled : edSaveModify;
        switch (editorDialog(d, fileName)) {
        case cmYes: return save();
        case cmNo: modified = False; return True;
        default: return False;
        }
    }
    return True;
}

void TFileEditor::updateCommands() {
    TEditor::updateCommands();
    setCmdState(cmSave, True);
    setCmdState(cmSaveAs, True);
}

void TFileEditor::handleEvent(TEvent& event) {
    TEditor::handleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
    case cmSave: save(); break;
    case cmSaveAs: saveAs(); break;
    default: return;
    }
    clearEvent(event);
}
