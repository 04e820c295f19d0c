// The classes the stream reader can build by name.
#include <cstring>
#include "tui/streamable.h"

namespace {
const TStreamableClass*& classes() {
    // A function-local static, so a class registered from another file's static object finds the
    // list ready whatever the order of initialisation.
    static const TStreamableClass* head = nullptr;
    return head;
}
}

TStreamableClass::TStreamableClass(const char* aName, TStreamable* (*aBuild)())
    : name(aName), build(aBuild), nextClass(classes()) {
    // Each registration goes on the head of the list.
    classes() = this;
}

const TStreamableClass* TStreamableClass::lookup(const char* aName) {
    if (!aName)
        return nullptr;
    // Searches newest first, so a later class with a duplicate name hides an earlier one.
    for (const TStreamableClass* c = classes(); c; c = c->nextClass)
        if (std::strcmp(c->name, aName) == 0)
            return c;
    return nullptr;
}
