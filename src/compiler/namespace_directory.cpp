#include "namespace_directory.h"

#include <cerrno>
#include <dirent.h>

#include <memory>

#include <tui/msgbox.h>
#include <windows.h>

#include "source_parser.h"
#include "shared/exceptions.h"
#include "shared/message_catalog.h"

namespace vintor {

namespace {

[[noreturn]] void windowsError(const std::string& text) {
    throw VN_Exception_Windows(text, sourceLine, 1);
}

// The system's own wording for the last-error codes directory creation can
// leave, as Windows words them.
std::string systemErrorText(DWORD code) {
    switch (code) {
    case ERROR_ACCESS_DENIED: return "Access is denied.";
    case ERROR_NOT_ENOUGH_MEMORY: return "Not enough memory resources are available to process this command.";
    case ERROR_WRITE_PROTECT: return "The media is write protected.";
    case ERROR_DISK_FULL: return "There is not enough space on the disk.";
    case ERROR_INVALID_NAME: return "The filename, directory name, or volume label syntax is incorrect.";
    case ERROR_FILENAME_EXCED_RANGE: return "The filename or extension is too long.";
    default: return "System error " + std::to_string(code) + ".";
    }
}

void createDirectory(const std::string& name) {
    if (CreateDirectoryA(name.c_str(), nullptr)) {
        messageBox("dir erstellt", mfWarning | mfOKButton);
        return;
    }
    DWORD code = GetLastError();
    if (code == ERROR_PATH_NOT_FOUND)
        windowsError(getMessage(msgDirPathNotFound));
    if (code == ERROR_ALREADY_EXISTS)
        windowsError(getMessage(msgDirExists));
    // Any other failure is one too: reporting "dir erstellt" for it would
    // claim a directory that is not there.
    windowsError(systemErrorText(code));
}

} // namespace

void ensureDirectory(const std::string& name) {
    // The listing is closed after the box, and also when the box's modal
    // loop leaves by an exception.
    std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(name.c_str()), closedir);
    if (listing) {
        messageBox("dir exists", mfWarning | mfOKButton);
        return;
    }
    switch (errno) {
    case ENOENT: createDirectory(name); return;
    case EBADF: windowsError(getMessage(msgErrBadf));
    case ENOMEM: windowsError(getMessage(msgErrNomem));
    case EACCES: windowsError(getMessage(msgErrAcces));
    case ENFILE: windowsError(getMessage(msgErrNfile));
    case EMFILE: windowsError(getMessage(msgErrMfile));
    default: return;
    }
}

} // namespace vintor
