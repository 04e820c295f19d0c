#pragma once
// Collections: growable arrays of item pointers. TNSCollection keeps the
// items; TCollection adds object streaming; the sorted collections keep their
// items in the order of compare(); TStringCollection holds new[] strings.
//
// An index outside the collection is the collection error: the process ends
// with status 212 - code (211 for an index error) through exit(), so that the
// atexit hooks (the terminal's restore) still run.
#include <climits>
#include "tui/object.h"
#include "tui/streamable.h"
#include "tui/types.h"

constexpr ccIndex ccNotFound = -1;
constexpr ccIndex maxCollectionSize = INT_MAX / int(sizeof(void*));

// Error codes passed to TNSCollection::error.
constexpr ccIndex coIndexError = 1;   // ends with status 211
constexpr ccIndex coOverflow = 2;     // ends with status 210

typedef Boolean (*ccTestFunc)(void* item, void* arg);
typedef void (*ccAppFunc)(void* item, void* arg);

class TNSCollection : public TObject {
public:
    TNSCollection(ccIndex aLimit, ccIndex aDelta);
    // Releases the pointer array only; the items stay (shutDown frees them).
    ~TNSCollection() override;
    // Frees every item (shouldDelete) or lets go of them, and releases the array.
    void shutDown() override;

    void* at(ccIndex index);
    virtual ccIndex indexOf(void* item);

    void atFree(ccIndex index);
    void atRemove(ccIndex index);
    void remove(void* item);
    void removeAll();
    void free(void* item);
    void freeAll();

    void atInsert(ccIndex index, void* item);
    void atPut(ccIndex index, void* item);
    // Appends the item (growing by delta when full); returns its index.
    virtual ccIndex insert(void* item);

    // Ends the process with status 212 - code.
    [[noreturn]] virtual void error(ccIndex code, ccIndex info);

    void* firstThat(ccTestFunc test, void* arg);
    void* lastThat(ccTestFunc test, void* arg);
    void forEach(ccAppFunc action, void* arg);

    // Drops the null items.
    void pack();
    // Makes room for aLimit items (never fewer than count).
    virtual void setLimit(ccIndex aLimit);

    ccIndex getCount() const { return count; }

    // Releases one item; the default gives it to operator delete.
    virtual void freeItem(void* item);

    void** items;
    ccIndex count;
    ccIndex limit;
    ccIndex delta;
    Boolean shouldDelete;

protected:
    TNSCollection();
};

class TCollection : public virtual TNSCollection, public TStreamable {
public:
    TCollection(ccIndex aLimit, ccIndex aDelta);

    static const char* const name;
    const char* streamableName() const override { return name; }
    // Count, limit and delta, then every item through readItem/writeItem.
    void* read(ipstream& is) override;
    void write(opstream& os) override;

    virtual void* readItem(ipstream& is) = 0;
    virtual void writeItem(void* item, opstream& os) = 0;

protected:
    TCollection();
};

class TNSSortedCollection : public virtual TNSCollection {
public:
    TNSSortedCollection(ccIndex aLimit, ccIndex aDelta);

    // True when an item with the key is in the collection; index is then its
    // place (the first of equal ones), else the place where it would go.
    virtual Boolean search(void* key, ccIndex& index);
    ccIndex indexOf(void* item) override;
    // Inserts in order; an item equal to one present is not inserted unless
    // duplicates is set (the index of the present one is returned).
    ccIndex insert(void* item) override;

    Boolean duplicates;

    virtual void* keyOf(void* item) { return item; }
    // Below zero, zero or above zero as key1 sorts before, with or after key2.
    virtual int compare(void* key1, void* key2) = 0;

protected:
    TNSSortedCollection();
};

class TSortedCollection : public TNSSortedCollection, public TCollection {
public:
    TSortedCollection(ccIndex aLimit, ccIndex aDelta);

    static const char* const name;
    const char* streamableName() const override { return name; }
    void* read(ipstream& is) override;
    void write(opstream& os) override;

protected:
    TSortedCollection();
};

// Items are new[] strings, ordered by strcmp.
class TStringCollection : public TSortedCollection {
public:
    TStringCollection(ccIndex aLimit, ccIndex aDelta);

    static const char* const name;
    const char* streamableName() const override { return name; }

    void freeItem(void* item) override;
    int compare(void* key1, void* key2) override;
    void* readItem(ipstream& is) override;
    void writeItem(void* item, opstream& os) override;
};
