// TFileList: the file dialog's list of a directory's matching files and its
// subdirectories.
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "dialogs/file_paths.h"
#include "tui/filedialog.h"
#include "tui/util.h"
#include "win32/file_names.h"

using namespace filepaths;

const char* const TFileList::name = "TFileList";

// The list box shows two columns.
TFileList::TFileList(const TRect& bounds, TScrollBar* aScrollBar) : TListBox(bounds, 2, aScrollBar) {}

TFileList::~TFileList() {
    // destroy releases the collection, which frees its records through TFileCollection::freeItem.
    destroy(items);
}

void TFileList::focusItem(short item) {
    TListBox::focusItem(item);
    // The broadcast carries a pointer into the collection, which stays valid only until the next
    // directory read.
    if (items != nullptr && item >= 0 && item < items->getCount())
        message(owner, evBroadcast, cmFileFocused, items->at(item));
}

void TFileList::selectItem(short item) {
    // Enter or a double-click raises cmFileDoubleClicked, which TFileDialog turns into cmOK.
    if (items != nullptr && item >= 0 && item < items->getCount())
        message(owner, evBroadcast, cmFileDoubleClicked, items->at(item));
}

void TFileList::getText(char* dest, short item, short maxChars) {
    const TSearchRec* rec = static_cast<const TSearchRec*>(items != nullptr ? items->at(item) : nullptr);
    std::string text = rec != nullptr ? win32::screenName(rec->name) : "";
    if (rec != nullptr && (rec->attr & FA_DIREC))
        text += "/";
    // A negative maxChars counts as 0, and the extra byte is for the terminator.
    copyOut(dest, text, size_t(std::max<short>(maxChars, 0)) + 1);
}

void TFileList::newList(TCollection* aList) {
    TListBox::newList(aList);
}

void TFileList::readDirectory(const char* dir, const char* wildCard) {
    TFileCollection* entries = new TFileCollection(5, 5);
    // `dir` must end in "/" because names are appended to it directly.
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
            // stat follows links. When the target is missing, lstat describes the link itself, so
            // the link can still be listed as a file.
            if (::stat(path.c_str(), &st) != 0 && ::lstat(path.c_str(), &st) != 0)
                continue;
            // Directories are listed whatever the mask is. Files must match it, ignoring case,
            // through FNM_CASEFOLD.
            if (S_ISDIR(st.st_mode))
                add(e->d_name, st, true);
            else if (::fnmatch(wildCard, e->d_name, FNM_CASEFOLD) == 0)
                add(e->d_name, st, false);
        }
        ::closedir(d);
    }
    // The dot filter also drops "..", so it is added here except at the root. When stat fails, its
    // time stays zero.
    if (base != "/") {
        struct stat st = {};
        ::stat((base + "..").c_str(), &st);
        add("..", st, true);
    }
    newList(entries);
    // The focus broadcast makes the input line and the info pane show the first entry at once.
    if (entries->getCount() > 0) {
        message(owner, evBroadcast, cmFileFocused, entries->at(0));
    } else {
        // The record is static, so its pointer stays valid after return. Its empty name clears the
        // info pane.
        static TSearchRec noFile = {};
        message(owner, evBroadcast, cmFileFocused, &noFile);
    }
}
