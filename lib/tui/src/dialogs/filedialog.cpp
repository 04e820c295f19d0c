// TFileDialog: the name input, the file list, the information pane and the
// buttons, and the checks of the chosen name.
#include "tui/filedialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dialogs/file_paths.h"
#include "tui/button.h"
#include "tui/history.h"
#include "tui/label.h"
#include "tui/msgbox.h"
#include "tui/screen.h"
#include "tui/scrollbar.h"
#include "tui/streams.h"
#include "tui/util.h"
#include "win32/file_names.h"

using namespace filepaths;

const char* const TFileDialog::name = "TFileDialog";
const char* TFileDialog::filesText = "~F~iles";
const char* TFileDialog::openText = "~O~pen";
const char* TFileDialog::okText = "O~K~";
const char* TFileDialog::replaceText = "~R~eplace";
const char* TFileDialog::clearText = "~C~lear";
const char* TFileDialog::cancelText = "Cancel";
const char* TFileDialog::helpText = "~H~elp";
const char* TFileDialog::invalidDriveText = "Invalid drive or directory";
const char* TFileDialog::invalidFileText = "Invalid file name";

namespace {
// The classic 49 x 19 dialog fits an 80 x 25 screen; larger screens give it
// more columns and list rows.
int extraWidth() {
    // An 80-column screen adds nothing. 100 columns add 20, and 132 or more add the capped 40.
    return std::clamp(int(TScreen::screenWidth) - 80, 0, 40);
}
int extraHeight() {
    return std::clamp(int(TScreen::screenHeight) - 25, 0, 20);
}
}  // namespace

TFileDialog::TFileDialog(const char* aWildCard, const char* aTitle, const char* inputName, ushort aOptions,
                         uchar histId)
    : TDialog(TRect(0, 0, 49 + extraWidth(), 19 + extraHeight()), aTitle) {
    // These values must equal those in the base initializer, which assumes the screen size does
    // not change during construction.
    const int dx = extraWidth(), dy = extraHeight();
    options |= ofCentered;
    const char* shownWildCard = aWildCard != nullptr ? aWildCard : "";
    // wildCard holds the file-system spelling, while the input line below gets the text as given.
    strnzcpy(wildCard, win32::fileSystemName(shownWildCard).c_str(), sizeof(wildCard));

    fileName = new TFileInputLine(TRect(3, 3, 31 + dx, 4), MAXPATH);
    // maxLen excludes the terminator, hence the extra byte.
    strnzcpy(fileName->data, shownWildCard, size_t(fileName->maxLen) + 1);
    insert(fileName);
    insert(new TLabel(TRect(2, 2, 3 + cstrlen(inputName), 3), inputName, fileName));
    insert(new THistory(TRect(31 + dx, 3, 34 + dx, 4), fileName, histId));

    TScrollBar* sb = new TScrollBar(TRect(3, 14 + dy, 34 + dx, 15 + dy));
    insert(sb);
    fileList = new TFileList(TRect(3, 6, 34 + dx, 14 + dy), sb);
    insert(fileList);
    insert(new TLabel(TRect(2, 5, 8, 6), filesText, fileList));

    // The first of Open, OK, Replace and Clear that is present becomes the default button, and the
    // rest are normal. Each button sits three rows below the one before it.
    ushort opt = bfDefault;
    TRect r(35 + dx, 3, 46 + dx, 5);
    auto addButton = [&](const char* text, ushort command, ushort buttonFlags) {
        insert(new TButton(r, text, command, buttonFlags));
        r.a.y += 3;
        r.b.y += 3;
    };
    if (aOptions & fdOpenButton) {
        addButton(openText, cmFileOpen, opt);
        opt = bfNormal;
    }
    if (aOptions & fdOKButton) {
        addButton(okText, cmFileOpen, opt);
        opt = bfNormal;
    }
    if (aOptions & fdReplaceButton) {
        addButton(replaceText, cmFileReplace, opt);
        opt = bfNormal;
    }
    if (aOptions & fdClearButton) {
        addButton(clearText, cmFileClear, opt);
        opt = bfNormal;
    }
    addButton(cancelText, cmCancel, bfNormal);
    if (aOptions & fdHelpButton)
        addButton(helpText, cmHelp, bfNormal);

    insert(new TFileInfoPane(TRect(1, 16 + dy, 48 + dx, 18 + dy)));

    selectNext(False);
    // With fdNoLoadDir the list stays empty and `directory` stays null until readDirectory or
    // valid fills them.
    if (!(aOptions & fdNoLoadDir))
        readDirectory();
}

TFileDialog::~TFileDialog() {
    delete[] directory;
}

void TFileDialog::shutDown() {
    // The pointers are cleared before the base shutdown, so later code such as checkDirectory sees
    // null instead of freed views.
    fileName = nullptr;
    fileList = nullptr;
    TDialog::shutDown();
}

ushort TFileDialog::dataSize() {
    // getData writes up to MAXPATH bytes into the record, terminator included.
    return MAXPATH;
}

void TFileDialog::getData(void* rec) {
    // The record receives the expanded and completed name, not the raw input text.
    getFileName(static_cast<char*>(rec));
}

void TFileDialog::setData(void* rec) {
    TDialog::setData(rec);
    const char* text = static_cast<const char*>(rec);
    // strnlen limits the read to MAXPATH in case the record lacks a terminator.
    const std::string given(text, strnlen(text, MAXPATH));
    // The input shows the name in the screen's code page and keeps it as given.
    fileName->showName(given);
    fileName->selectAll(True);
    // A wildcard sends the dialog to that directory and mask. cmFileInit keeps the focus off the
    // list, and focus then goes back to the input.
    if (!given.empty() && isWild(given)) {
        valid(cmFileInit);
        fileName->select();
    }
}

void TFileDialog::readDirectory() {
    // The wildcard may carry a directory of its own.
    std::string dir, mask;
    splitPath(fexpand(wildCard, currentDir()), dir, mask);
    // `directory` is owned through newStr and freed with delete[], here, in valid and in the
    // destructor.
    delete[] directory;
    directory = newStr(dir.c_str());
    strnzcpy(wildCard, mask.c_str(), sizeof(wildCard));
    fileList->readDirectory(directory, wildCard);
}

void TFileDialog::getFileName(char* s) {
    // `directory` is still null when fdNoLoadDir skipped the first read, so the current directory
    // stands in.
    const std::string dir = directory != nullptr ? directory : currentDir();
    // fileSystemText returns the stored real name when the input is unedited, and converts the
    // typed text otherwise.
    std::string buf = fexpand(trim(fileName->fileSystemText()), dir);
    if (!isDir(buf)) {
        std::string path, file, stem, ext, wStem, wExt;
        splitPath(buf, path, file);
        splitName(file, stem, ext);
        splitName(wildCard, wStem, wExt);
        // Missing parts come from the wildcard. With "*.txt", the input "notes" becomes
        // "notes.txt", and "notes.md" stays as it is. A path ending in "/" that is no directory
        // gets the whole mask. A wildcard extension such as ".*" is never added.
        if (stem.empty() && ext.empty())
            buf = path + wStem + wExt;
        else if (stem.empty())
            buf = path + wStem + ext;
        else if (ext.empty() && !isWild(wExt))
            buf = path + stem + wExt;
    }
    // The result is cut to MAXPATH bytes, terminator included.
    copyOut(s, buf, MAXPATH);
}

Boolean TFileDialog::checkDirectory(const char* path) {
    if (isDir(path))
        return True;
    messageBox(invalidDriveText, mfError | mfOKButton);
    if (fileName != nullptr)
        fileName->select();
    return False;
}

Boolean TFileDialog::valid(ushort command) {
    if (command == cmValid)
        return True;
    if (!TDialog::valid(command))
        return False;
    // Cancel and Clear close the dialog without checking the name.
    if (command == cmCancel || command == cmFileClear)
        return True;

    char fName[MAXPATH];
    getFileName(fName);
    const std::string chosen = fName;
    // A wildcard or a directory only moves the list and returns False, so the dialog stays open.
    // Only a plain valid file name closes it.
    if (isWild(chosen)) {
        std::string path, mask;
        splitPath(chosen, path, mask);
        // `chosen` is absolute after fexpand, so `path` is never empty here.
        if (checkDirectory(path.c_str())) {
            delete[] directory;
            directory = newStr(path.c_str());
            strnzcpy(wildCard, mask.c_str(), sizeof(wildCard));
            if (command != cmFileInit)
                fileList->select();
            fileList->readDirectory(directory, wildCard);
        }
    } else if (isDir(chosen)) {
        if (checkDirectory(chosen.c_str())) {
            delete[] directory;
            // The slash is needed because TFileList::readDirectory appends entry names directly to
            // the directory.
            directory = newStr((chosen.back() == '/' ? chosen : chosen + "/").c_str());
            if (command != cmFileInit)
                fileList->select();
            fileList->readDirectory(directory, wildCard);
        }
    } else if (validFileName(chosen)) {
        return True;
    } else {
        messageBox(invalidFileText, mfError | mfOKButton);
        return False;
    }
    // Navigation ends here and keeps the dialog open.
    return False;
}

void TFileDialog::handleEvent(TEvent& event) {
    TDialog::handleEvent(event);
    if (event.what == evCommand) {
        switch (event.message.command) {
        case cmFileOpen:
        case cmFileReplace:
        case cmFileClear:
            // The button's own command ends the modal loop, so the caller can tell Open, Replace
            // and Clear apart.
            endModal(event.message.command);
            clearEvent(event);
            break;
        default:
            break;
        }
    } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
        // A double-click on the list is queued as a cmOK command, so it is handled like an
        // ordinary cmOK.
        event.what = evCommand;
        event.message.command = cmOK;
        putEvent(event);
        clearEvent(event);
    }
}
