/*
 * Pointer arrays that grow by delta slots, with sorted and string variants layered on top.
 * TNSCollection keeps items, count and limit, where limit is the allocated room that setLimit
 * reallocates; a bad index or failed growth ends the process through error. TCollection streams
 * count, limit and delta followed by the items and rebuilds them on read. TNSSortedCollection
 * keeps items ordered by compare on keyOf with a binary search, TSortedCollection adds the
 * duplicates flag to the stream, and TStringCollection stores new[] strings ordered by strcmp.
 */
#include "tui/collection.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include "tui/streams.h"

TNSCollection::TNSCollection()
    : items(nullptr), count(0), limit(0), delta(0), shouldDelete(True) {}

TNSCollection::TNSCollection(ccIndex aLimit, ccIndex aDelta)
    : items(nullptr), count(0), limit(0), delta(aDelta), shouldDelete(True) {
    setLimit(aLimit);
}

TNSCollection::~TNSCollection() {
    delete[] items;
}

// Frees the items when shouldDelete is set, otherwise only forgets them, then releases the array.
void TNSCollection::shutDown() {
    if (shouldDelete)
        freeAll();
    else
        removeAll();
    setLimit(0);
    TObject::shutDown();
}

// An index outside 0..count-1 does not return: error exits the process.
void* TNSCollection::at(ccIndex index) {
    if (index < 0 || index >= count)
        error(coIndexError, 0);
    return items[index];
}

ccIndex TNSCollection::indexOf(void* item) {
    for (ccIndex i = 0; i < count; ++i)
        if (items[i] == item)
            return i;
    return ccNotFound;
}

// The slot is removed before freeing, so freeItem gets an item no longer held.
void TNSCollection::atFree(ccIndex index) {
    void* item = at(index);
    atRemove(index);
    freeItem(item);
}

// Shifts the later pointers down one slot; the array and limit are kept.
void TNSCollection::atRemove(ccIndex index) {
    if (index < 0 || index >= count)
        error(coIndexError, 0);
    --count;
    std::memmove(items + index, items + index + 1, size_t(count - index) * sizeof(void*));
}

void TNSCollection::remove(void* item) {
    atRemove(indexOf(item));
}

void TNSCollection::removeAll() {
    count = 0;
}

void TNSCollection::free(void* item) {
    remove(item);
    freeItem(item);
}

// Frees every item but keeps the array and its room.
void TNSCollection::freeAll() {
    for (ccIndex i = 0; i < count; ++i)
        freeItem(items[i]);
    count = 0;
}

// index may equal count, which appends; later pointers move up one slot.
void TNSCollection::atInsert(ccIndex index, void* item) {
    if (index < 0 || index > count)
        error(coIndexError, 0);
    if (count == limit)
        setLimit(count + delta);
    if (count == limit)   // no delta to grow by, or at the size limit
        error(coOverflow, 0);
    std::memmove(items + index + 1, items + index, size_t(count - index) * sizeof(void*));
    ++count;
    items[index] = item;
}

void TNSCollection::atPut(ccIndex index, void* item) {
    if (index < 0 || index >= count)
        error(coIndexError, 0);
    items[index] = item;
}

ccIndex TNSCollection::insert(void* item) {
    ccIndex loc = count;
    atInsert(loc, item);
    return loc;
}

// Does not return: the exit status is 212 minus the error code.
void TNSCollection::error(ccIndex code, ccIndex) {
    std::exit(212 - int(code));
}

void* TNSCollection::firstThat(ccTestFunc test, void* arg) {
    for (ccIndex i = 0; i < count; ++i)
        if (test(items[i], arg))
            return items[i];
    return nullptr;
}

// Tests from the last item back, so the last match is returned.
void* TNSCollection::lastThat(ccTestFunc test, void* arg) {
    for (ccIndex i = count; i-- > 0;)
        if (test(items[i], arg))
            return items[i];
    return nullptr;
}

void TNSCollection::forEach(ccAppFunc action, void* arg) {
    for (ccIndex i = 0; i < count; ++i)
        action(items[i], arg);
}

// Drops null pointers in place, keeping the order of the rest.
void TNSCollection::pack() {
    ccIndex kept = 0;
    for (ccIndex i = 0; i < count; ++i)
        if (items[i] != nullptr)
            items[kept++] = items[i];
    count = kept;
}

// The new room is clamped to at least count and at most maxCollectionSize; an unchanged room
// allocates nothing.
void TNSCollection::setLimit(ccIndex aLimit) {
    if (aLimit < count)
        aLimit = count;
    if (aLimit > maxCollectionSize)
        aLimit = maxCollectionSize;
    if (aLimit == limit)
        return;
    void** fresh = nullptr;
    // Room 0 leaves items null; otherwise the live pointers move into a new array and the old one
    // is deleted.
    if (aLimit > 0) {
        fresh = new void*[size_t(aLimit)];
        if (count > 0)
            std::memcpy(fresh, items, size_t(count) * sizeof(void*));
    }
    delete[] items;
    items = fresh;
    limit = aLimit;
}

// Items are raw memory by default; TStringCollection and TFileCollection override this for their
// own types.
void TNSCollection::freeItem(void* item) {
    ::operator delete(item);
}

// ---------------------------------------------------------------------------

const char* const TCollection::name = "TCollection";

TCollection::TCollection() = default;

TCollection::TCollection(ccIndex aLimit, ccIndex aDelta) {
    delta = aDelta;
    setLimit(aLimit);
}

// Writes count, limit and delta, then each item through writeItem; read expects the same order.
void TCollection::write(opstream& os) {
    os << count << limit << delta;
    for (ccIndex i = 0; i < count; ++i)
        writeItem(items[i], os);
}

void* TCollection::read(ipstream& is) {
    int savedCount = 0, savedLimit = 0, savedDelta = 0;
    is >> savedCount >> savedLimit >> savedDelta;
    // A failed read or negative count gives an empty collection, and limit is raised to at least
    // count.
    if (!is || savedCount < 0)
        savedCount = 0;
    if (savedLimit < savedCount)
        savedLimit = savedCount;
    // Only count is reset here; pointers already held are not freed.
    removeAll();
    delta = savedDelta;
    // A damaged stream may claim more items than it holds: take the room the
    // stream asks for only up to a modest size and grow while items arrive.
    constexpr ccIndex roomUpFront = 4096;
    setLimit(savedLimit < roomUpFront ? savedLimit : roomUpFront);
    ccIndex i = 0;
    for (; i < savedCount && is; ++i) {
        void* item = readItem(is);
        if (!is) {
            if (item != nullptr)
                freeItem(item);
            break;
        }
        // Doubles the room, starting at 1 from an empty array, up to maxCollectionSize: 10000
        // items start with 4096 slots, then grow to 8192 and, if the cap allows, 16384.
        if (count == limit)
            setLimit(limit < maxCollectionSize / 2 ? std::max(limit * 2, ccIndex(1)) : maxCollectionSize);
        // Still full means the cap is reached: the item is freed and reading stops.
        if (count == limit) {
            freeItem(item);
            break;
        }
        items[count++] = item;
    }
    // The saved room is restored for a complete collection only.
    if (i == savedCount && savedLimit > limit)
        setLimit(savedLimit < maxCollectionSize ? savedLimit : maxCollectionSize);
    return this;
}

// ---------------------------------------------------------------------------

TNSSortedCollection::TNSSortedCollection() : duplicates(False) {}

TNSSortedCollection::TNSSortedCollection(ccIndex aLimit, ccIndex aDelta) : duplicates(False) {
    delta = aDelta;
    setLimit(aLimit);
}

// Returns whether key is present and sets index to the match or, if absent, to the insertion
// point. With duplicates the search keeps going left and ends on the first equal item: keys a, b,
// b, c find b at 1.
Boolean TNSSortedCollection::search(void* key, ccIndex& index) {
    ccIndex lo = 0;
    ccIndex hi = count - 1;
    Boolean found = False;
    while (lo <= hi) {
        ccIndex mid = lo + (hi - lo) / 2;
        int c = compare(keyOf(items[mid]), key);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = True;
                // hi is already mid - 1, so setting lo to mid ends the loop with index on this
                // match.
                if (!duplicates)
                    lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

// With duplicates, scans the run of equal keys for this exact pointer; otherwise the found slot
// must hold it.
ccIndex TNSSortedCollection::indexOf(void* item) {
    ccIndex i;
    if (!search(keyOf(item), i))
        return ccNotFound;
    if (duplicates) {
        while (i < count && items[i] != item && compare(keyOf(items[i]), keyOf(item)) == 0)
            ++i;
    }
    return i < count && items[i] == item ? i : ccNotFound;
}

// Without duplicates an equal key is not stored, and the existing item's index is returned.
ccIndex TNSSortedCollection::insert(void* item) {
    ccIndex i;
    if (!search(keyOf(item), i) || duplicates)
        atInsert(i, item);
    return i;
}

// ---------------------------------------------------------------------------

const char* const TSortedCollection::name = "TSortedCollection";

TSortedCollection::TSortedCollection() = default;

TSortedCollection::TSortedCollection(ccIndex aLimit, ccIndex aDelta) {
    delta = aDelta;
    setLimit(aLimit);
}

// The flag follows the base data, and read takes it in the same order.
void TSortedCollection::write(opstream& os) {
    TCollection::write(os);
    os << int(duplicates);
}

void* TSortedCollection::read(ipstream& is) {
    TCollection::read(is);
    int dup = 0;
    is >> dup;
    duplicates = dup != 0;
    return this;
}

// ---------------------------------------------------------------------------

const char* const TStringCollection::name = "TStringCollection";

TStringCollection::TStringCollection(ccIndex aLimit, ccIndex aDelta) {
    delta = aDelta;
    setLimit(aLimit);
}

// Items are new[] char arrays, so they go with delete[].
void TStringCollection::freeItem(void* item) {
    delete[] static_cast<char*>(item);
}

// Byte order through strcmp, so case matters.
int TStringCollection::compare(void* key1, void* key2) {
    return std::strcmp(static_cast<const char*>(key1), static_cast<const char*>(key2));
}

void* TStringCollection::readItem(ipstream& is) {
    return is.readString();
}

void TStringCollection::writeItem(void* item, opstream& os) {
    os.writeString(static_cast<const char*>(item));
}
