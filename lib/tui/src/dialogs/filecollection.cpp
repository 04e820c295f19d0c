// TFileCollection: directory entries in the file list's order.
#include <cstring>

#include "tui/filedialog.h"
#include "tui/streams.h"

const char* const TFileCollection::name = "TFileCollection";

// The delta is set before the limit, so the collection has its growth step before its first
// allocation.
TFileCollection::TFileCollection(ccIndex aLimit, ccIndex aDelta) {
    delta = aDelta;
    setLimit(aLimit);
}

// The collection owns its records and frees them as TSearchRec.
void TFileCollection::freeItem(void* item) {
    delete static_cast<TSearchRec*>(item);
}

// Files come first, then directories, and ".." comes last. Within each group, entries are ordered
// by strcmp, byte by byte, so "Zeta" sorts before "alpha". Equal names compare equal whatever
// their kind.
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
