/*
 * A file chooser dialog made of an input line, a sorted two-column list of one directory, and an
 * info pane, linked by broadcasts. TFileList fills itself from a directory and broadcasts
 * cmFileFocused with each focused TSearchRec, which the input line and info pane show. It also
 * broadcasts cmFileDoubleClicked, which the dialog requeues as cmOK. The dialog keeps directory
 * and wildCard: getFileName expands the typed text against them, and valid accepts a usable file
 * name or, for a directory or wildcard, rereads the list and keeps the dialog open. Names go
 * through win32::screenName for display and win32::fileSystemName back.
 */
#include "tui/filedialog.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <string>
#include <vector>
#include "tui/button.h"
#include "tui/history.h"
#include "tui/label.h"
#include "tui/msgbox.h"
#include "tui/screen.h"
#include "tui/scrollbar.h"
#include "tui/streams.h"
#include "tui/util.h"
#include "win32/file_names.h"

// ---------------------------------------------------------------- paths

namespace {

// True when the text holds * or ?; such paths are treated as masks.
bool isWild(const std::string& s) {
    return s.find_first_of("*?") != std::string::npos;
}

// An empty path or one stat cannot read counts as not a directory.
bool isDir(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Doubles the buffer while getcwd reports ERANGE; any other failure yields /. The result ends with
// a slash so names can be appended.
std::string currentDir() {
    std::vector<char> buf(4096);
    while (::getcwd(buf.data(), buf.size()) == nullptr) {
        if (errno != ERANGE)
            return "/";
        buf.resize(buf.size() * 2);
    }
    std::string dir = buf.data();
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

// An absolute path without "." and ".." components or doubled slashes; a
// trailing slash stays.
std::string fexpand(const std::string& path, const std::string& base) {
    // Relative paths are joined to base. Example: ../x/./y with base /home/a/ gives /home/x/y; ..
    // at the root stays at /.
    std::string full = !path.empty() && path[0] == '/' ? path : base + path;
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= full.size()) {
        size_t j = full.find('/', i);
        if (j == std::string::npos)
            j = full.size();
        std::string part = full.substr(i, j - i);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string out;
    for (const std::string& p : parts)
        out += "/" + p;
    // Input ending in /, /. or /.. keeps a trailing slash, so /a/b/.. gives /a/.
    const bool trailing = !full.empty() && (full.back() == '/' ||
                          (full.size() >= 2 && full.compare(full.size() - 2, 2, "/.") == 0) ||
                          (full.size() >= 3 && full.compare(full.size() - 3, 3, "/..") == 0));
    if (out.empty() || trailing)
        out += "/";
    return out;
}

// "dir/" and the last component.
void splitPath(const std::string& path, std::string& dir, std::string& name) {
    // Example: /a/b.txt gives /a/ and b.txt; a name without a slash gives an empty dir.
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        dir.clear();
        name = path;
    } else {
        dir = path.substr(0, slash + 1);
        name = path.substr(slash + 1);
    }
}

// A name's stem and extension (with its dot); a leading dot belongs to the stem.
void splitName(const std::string& name, std::string& stem, std::string& ext) {
    // Example: a.tar.gz gives a.tar and .gz; .bashrc stays whole as the stem.
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        stem = name;
        ext.clear();
    } else {
        stem = name.substr(0, dot);
        ext = name.substr(dot);
    }
}

// Strips spaces and tabs at both ends; all-blank text gives empty.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// Rejects an empty name (a path ending in a slash), names longer than NAME_MAX, . and .., and a
// directory part that is not an existing directory.
bool validFileName(const std::string& path) {
    std::string dir, name;
    splitPath(path, dir, name);
    return !name.empty() && name.size() <= NAME_MAX && name != "." && name != ".." &&
           (dir.empty() || isDir(dir));
}

// Writes s into dest through strnzcpy, with size as the bound.
void copyOut(char* dest, const std::string& s, size_t size) {
    strnzcpy(dest, s.c_str(), size);
}

}  // namespace

// ---------------------------------------------------------------- collection

const char* const TFileCollection::name = "TFileCollection";

TFileCollection::TFileCollection(ccIndex aLimit, ccIndex aDelta) {
    delta = aDelta;
    setLimit(aLimit);
}

void TFileCollection::freeItem(void* item) {
    delete static_cast<TSearchRec*>(item);
}

// Files sort before directories and .. after all others; otherwise names go in byte order. Equal
// names compare equal whatever their type.
int TFileCollection::compare(void* key1, void* key2) {
    const TSearchRec* a = static_cast<const TSearchRec*>(key1);
    const TSearchRec* b = static_cast<const TSearchRec*>(key2);
    const int byName = std::strcmp(a->name, b->name);
    if (byName == 0)
        return 0;
    if (std::strcmp(a->name, "..") == 0)
        return 1;
    if (std::strcmp(b->name, "..") == 0)
        return -1;
    const bool aDir = (a->attr & FA_DIREC) != 0, bDir = (b->attr & FA_DIREC) != 0;
    if (aDir != bDir)
        return aDir ? 1 : -1;
    return byName;
}

// Fields are read in the order writeItem writes them: attr, time, size, name.
void* TFileCollection::readItem(ipstream& is) {
    TSearchRec* rec = new TSearchRec();
    is >> rec->attr >> rec->time >> rec->size;
    is.readString(rec->name, sizeof(rec->name));
    return rec;
}

void TFileCollection::writeItem(void* item, opstream& os) {
    const TSearchRec* rec = static_cast<const TSearchRec*>(item);
    os << rec->attr << rec->time << rec->size;
    os.writeString(rec->name);
}

// ---------------------------------------------------------------- input line

const char* const TFileInputLine::name = "TFileInputLine";

TFileInputLine::TFileInputLine(const TRect& bounds, int limit) : TInputLine(bounds, limit) {
    eventMask |= evBroadcast;
}

// Follows the list only while the input line is not selected, so text the user is typing is not
// replaced. A directory shows as name/ plus the dialog's wildcard, ready to be accepted to enter
// it.
void TFileInputLine::handleEvent(TEvent& event) {
    TInputLine::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmFileFocused && !(state & sfSelected) &&
        event.message.infoPtr != nullptr) {
        const TSearchRec* rec = static_cast<const TSearchRec*>(event.message.infoPtr);
        std::string text = rec->name;
        if (rec->attr & FA_DIREC) {
            const TFileDialog* dialog = dynamic_cast<const TFileDialog*>(owner);
            text += "/";
            if (dialog != nullptr)
                text += dialog->wildCard;
        }
        showName(text);
        drawView();
    }
}

// realName keeps the name as given, shownText its screen form, and data that screen form cut to
// maxLen.
void TFileInputLine::showName(const std::string& path) {
    realName = path;
    shownText = win32::screenName(path);
    copyOut(data, shownText, size_t(maxLen) + 1);
}

// If the input still shows shownText, the name as given is returned unchanged; edited text is
// converted back with win32::fileSystemName.
std::string TFileInputLine::fileSystemText() const {
    const std::string text(data, strnlen(data, size_t(maxLen)));
    return text == shownText ? realName : win32::fileSystemName(text);
}

// ---------------------------------------------------------------- list

const char* const TFileList::name = "TFileList";

// Two columns per page.
TFileList::TFileList(const TRect& bounds, TScrollBar* aScrollBar) : TListBox(bounds, 2, aScrollBar) {}

// The list owns its collection and destroys it with itself.
TFileList::~TFileList() {
    destroy(items);
}

// Each focus change broadcasts the focused record to the dialog, whose input line and info pane
// follow it.
void TFileList::focusItem(short item) {
    TListBox::focusItem(item);
    if (items != nullptr && item >= 0 && item < items->getCount())
        message(owner, evBroadcast, cmFileFocused, items->at(item));
}

// Selecting an entry broadcasts cmFileDoubleClicked, which TFileDialog turns into cmOK.
void TFileList::selectItem(short item) {
    if (items != nullptr && item >= 0 && item < items->getCount())
        message(owner, evBroadcast, cmFileDoubleClicked, items->at(item));
}

// Directories get a trailing slash; the text is cut to maxChars, and a missing record gives empty
// text.
void TFileList::getText(char* dest, short item, short maxChars) {
    const TSearchRec* rec = static_cast<const TSearchRec*>(items != nullptr ? items->at(item) : nullptr);
    std::string text = rec != nullptr ? win32::screenName(rec->name) : "";
    if (rec != nullptr && (rec->attr & FA_DIREC))
        text += "/";
    copyOut(dest, text, size_t(std::max<short>(maxChars, 0)) + 1);
}

void TFileList::newList(TCollection* aList) {
    TListBox::newList(aList);
}

// Builds a fresh collection for dir, which must end with a slash since entry names are appended to
// it.
void TFileList::readDirectory(const char* dir, const char* wildCard) {
    TFileCollection* entries = new TFileCollection(5, 5);
    const std::string base = dir;
    auto add = [&](const char* entryName, const struct stat& st, bool directory) {
        TSearchRec* rec = new TSearchRec();
        rec->attr = directory ? FA_DIREC : 0;
        rec->time = long(st.st_mtime);
        rec->size = directory ? 0 : long(st.st_size);
        strnzcpy(rec->name, entryName, sizeof(rec->name));
        entries->insert(rec);
    };
    if (DIR* d = ::opendir(dir)) {
        while (const dirent* e = ::readdir(d)) {
            // Names starting with a dot are this platform's hidden files.
            if (e->d_name[0] == '.')
                continue;
            struct stat st;
            const std::string path = base + e->d_name;
            // stat follows links; lstat keeps a link whose target cannot be read. Entries neither
            // call can read are left out.
            if (::stat(path.c_str(), &st) != 0 && ::lstat(path.c_str(), &st) != 0)
                continue;
            // Directories are listed whatever the wildcard; files must match it, ignoring case.
            if (S_ISDIR(st.st_mode))
                add(e->d_name, st, true);
            else if (::fnmatch(wildCard, e->d_name, FNM_CASEFOLD) == 0)
                add(e->d_name, st, false);
        }
        ::closedir(d);
    }
    // A .. entry lets the user climb, except at the root; if stat fails its date stays 0.
    if (base != "/") {
        struct stat st = {};
        ::stat((base + "..").c_str(), &st);
        add("..", st, true);
    }
    newList(entries);
    // Broadcasts the first entry, or a zeroed record for an empty list, so the input line and info
    // pane are refreshed either way.
    if (entries->getCount() > 0) {
        message(owner, evBroadcast, cmFileFocused, entries->at(0));
    } else {
        static TSearchRec noFile = {};
        message(owner, evBroadcast, cmFileFocused, &noFile);
    }
}

// ---------------------------------------------------------------- info pane

const char* const TFileInfoPane::name = "TFileInfoPane";

// file_block starts zeroed, so the second row stays blank until a record arrives.
TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds), file_block() {
    eventMask |= evBroadcast;
}

TPalette& TFileInfoPane::getPalette() const {
    static TPalette palette(cpInfoPane, sizeof(cpInfoPane) - 1);
    return palette;
}

// Row 0 shows the directory and wildcard, row 1 the focused entry, and the remaining rows are
// blank.
void TFileInfoPane::draw() {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const TColorAttr color = getColor(1).lo;
    TDrawBuffer b;

    std::string path;
    if (const TFileDialog* dialog = dynamic_cast<const TFileDialog*>(owner)) {
        path = win32::screenName(dialog->directory != nullptr ? dialog->directory : "");
        path += win32::screenName(dialog->wildCard);
    }
    b.moveChar(0, ' ', color, ushort(size.x));
    b.moveStr(1, path.c_str(), color);
    writeLine(0, 0, size.x, 1, b);

    // Name, then size (or "Directory") and date; the last two keep their
    // places at the right edge and the name is cut before them.
    b.moveChar(0, ' ', color, ushort(size.x));
    // A 47-cell pane puts the date at 25 and the size at 14, so names are cut to 12 cells; an
    // 87-cell pane gives 65, 54 and 52.
    const int dateCol = std::max(size.x - 22, 25);
    const int sizeCol = dateCol - 11;
    std::string shownName =
        win32::screenName(std::string_view(file_block.name, strnlen(file_block.name, sizeof(file_block.name))));
    if (int(shownName.size()) > sizeCol - 2)
        shownName.resize(size_t(std::max(sizeCol - 2, 0)));
    b.moveStr(1, shownName.c_str(), color);
    if (file_block.name[0] != '\0') {
        char buf[64];
        if (file_block.attr & FA_DIREC)
            std::snprintf(buf, sizeof(buf), "Directory");
        else
            std::snprintf(buf, sizeof(buf), "%ld", file_block.size);
        b.moveStr(ushort(sizeCol), buf, color);
        time_t t = time_t(file_block.time);
        struct tm tmv = {};
        localtime_r(&t, &tmv);
        // 12-hour clock: hour 0 shows as 12am and 13:05 as 01:05pm.
        const bool pm = tmv.tm_hour >= 12;
        int hour = tmv.tm_hour % 12;
        if (hour == 0)
            hour = 12;
        std::snprintf(buf, sizeof(buf), "%s %02d, %04d  %02d:%02d%s", months[tmv.tm_mon % 12], tmv.tm_mday,
                      tmv.tm_year + 1900, hour, tmv.tm_min, pm ? "pm" : "am");
        b.moveStr(ushort(dateCol), buf, color);
    }
    writeLine(0, 1, size.x, 1, b);
    b.moveChar(0, ' ', color, ushort(size.x));
    writeLine(0, 2, size.x, size.y - 2, b);
}

void TFileInfoPane::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmFileFocused && event.message.infoPtr != nullptr) {
        // Copies the record, so the pane keeps no pointer into the list.
        file_block = *static_cast<const TSearchRec*>(event.message.infoPtr);
        drawView();
    }
}

// ---------------------------------------------------------------- dialog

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
    // Example: a 100 x 30 screen gives 20 extra columns and 5 extra rows, a 69 x 24 dialog; growth
    // stops at 40 and 20.
    return std::clamp(int(TScreen::screenWidth) - 80, 0, 40);
}
int extraHeight() {
    return std::clamp(int(TScreen::screenHeight) - 25, 0, 20);
}
}  // namespace

TFileDialog::TFileDialog(const char* aWildCard, const char* aTitle, const char* inputName, ushort aOptions,
                         uchar histId)
    : TDialog(TRect(0, 0, 49 + extraWidth(), 19 + extraHeight()), aTitle) {
    const int dx = extraWidth(), dy = extraHeight();
    options |= ofCentered;
    const char* shownWildCard = aWildCard != nullptr ? aWildCard : "";
    // wildCard keeps the file-system form of the mask, while the input line shows the mask as
    // given.
    strnzcpy(wildCard, win32::fileSystemName(shownWildCard).c_str(), sizeof(wildCard));

    fileName = new TFileInputLine(TRect(3, 3, 31 + dx, 4), MAXPATH);
    strnzcpy(fileName->data, shownWildCard, size_t(fileName->maxLen) + 1);
    insert(fileName);
    insert(new TLabel(TRect(2, 2, 3 + cstrlen(inputName), 3), inputName, fileName));
    insert(new THistory(TRect(31 + dx, 3, 34 + dx, 4), fileName, histId));

    TScrollBar* sb = new TScrollBar(TRect(3, 14 + dy, 34 + dx, 15 + dy));
    insert(sb);
    fileList = new TFileList(TRect(3, 6, 34 + dx, 14 + dy), sb);
    insert(fileList);
    insert(new TLabel(TRect(2, 5, 8, 6), filesText, fileList));

    // The first optional button added gets bfDefault and the rest bfNormal; each button sits 3
    // rows below the one before. Open and OK both send cmFileOpen.
    ushort opt = bfDefault;
    TRect r(35 + dx, 3, 46 + dx, 5);
    auto addButton = [&](const char* text, ushort command, ushort flags) {
        insert(new TButton(r, text, command, flags));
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
    // Cancel is always added, after any optional buttons, with Help last when asked for.
    addButton(cancelText, cmCancel, bfNormal);
    if (aOptions & fdHelpButton)
        addButton(helpText, cmHelp, bfNormal);

    insert(new TFileInfoPane(TRect(1, 16 + dy, 48 + dx, 18 + dy)));

    selectNext(False);
    // With fdNoLoadDir the list stays empty until a later read.
    if (!(aOptions & fdNoLoadDir))
        readDirectory();
}

TFileDialog::~TFileDialog() {
    delete[] directory;
}

// Clears the child pointers before the group tears down its views; checkDirectory tests fileName
// for null.
void TFileDialog::shutDown() {
    fileName = nullptr;
    fileList = nullptr;
    TDialog::shutDown();
}

ushort TFileDialog::dataSize() {
    return MAXPATH;
}

// Hands out the expanded and completed name from getFileName, bounded by MAXPATH.
void TFileDialog::getData(void* rec) {
    getFileName(static_cast<char*>(rec));
}

void TFileDialog::setData(void* rec) {
    TDialog::setData(rec);
    const char* text = static_cast<const char*>(rec);
    const std::string given(text, strnlen(text, MAXPATH));
    // The input shows the name in the screen's code page and keeps it as given.
    fileName->showName(given);
    fileName->selectAll(True);
    // A wildcard value is applied at once through valid(cmFileInit), which rereads the list
    // without moving focus to it; focus then goes to the input line.
    if (!given.empty() && isWild(given)) {
        valid(cmFileInit);
        fileName->select();
    }
}

void TFileDialog::readDirectory() {
    // The wildcard may carry a directory of its own.
    std::string dir, mask;
    splitPath(fexpand(wildCard, currentDir()), dir, mask);
    delete[] directory;
    directory = newStr(dir.c_str());
    strnzcpy(wildCard, mask.c_str(), sizeof(wildCard));
    fileList->readDirectory(directory, wildCard);
}

// Expands the trimmed input against directory, or the current directory if none is set yet.
void TFileDialog::getFileName(char* s) {
    const std::string dir = directory != nullptr ? directory : currentDir();
    std::string buf = fexpand(trim(fileName->fileSystemText()), dir);
    if (!isDir(buf)) {
        std::string path, file, stem, ext, wStem, wExt;
        splitPath(buf, path, file);
        splitName(file, stem, ext);
        splitName(wildCard, wStem, wExt);
        if (stem.empty() && ext.empty())
            buf = path + wStem + wExt;
        else if (stem.empty())
            buf = path + wStem + ext;
        else if (ext.empty() && !isWild(wExt))
            buf = path + stem + wExt;
    }
    copyOut(s, buf, MAXPATH);
}

// For a path that is not a directory, shows an error box and returns focus to the input line.
Boolean TFileDialog::checkDirectory(const char* path) {
    if (isDir(path))
        return True;
    messageBox(invalidDriveText, mfError | mfOKButton);
    if (fileName != nullptr)
        fileName->select();
    return False;
}

// Returns True only to let the dialog close: cmValid, cancel, clear, or a usable file name. A
// wildcard or directory changes what the list shows and returns False so the dialog stays;
// cmFileInit does this without moving focus to the list.
Boolean TFileDialog::valid(ushort command) {
    if (command == cmValid)
        return True;
    if (!TDialog::valid(command))
        return False;
    if (command == cmCancel || command == cmFileClear)
        return True;

    char fName[MAXPATH];
    getFileName(fName);
    const std::string chosen = fName;
    // The part after the last slash becomes the new mask and the rest the new directory.
    if (isWild(chosen)) {
        std::string path, mask;
        splitPath(chosen, path, mask);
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
            // directory keeps a trailing slash, since readDirectory appends entry names to it
            // directly.
            directory = newStr((chosen.back() == '/' ? chosen : chosen + "/").c_str());
            if (command != cmFileInit)
                fileList->select();
            fileList->readDirectory(directory, wildCard);
        }
    } else if (validFileName(chosen)) {
        // validFileName also requires that the directory part exists.
        return True;
    } else {
        messageBox(invalidFileText, mfError | mfOKButton);
        return False;
    }
    return False;
}

// Open, Replace and Clear end the modal loop with their own command, so the caller can tell them
// apart.
void TFileDialog::handleEvent(TEvent& event) {
    TDialog::handleEvent(event);
    if (event.what == evCommand) {
        switch (event.message.command) {
        case cmFileOpen:
        case cmFileReplace:
        case cmFileClear:
            endModal(event.message.command);
            clearEvent(event);
            break;
        default:
            break;
        }
    } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
        // A double-clicked entry is requeued as a cmOK command event and the broadcast is
        // consumed.
        event.what = evCommand;
        event.message.command = cmOK;
        putEvent(event);
        clearEvent(event);
    }
}
