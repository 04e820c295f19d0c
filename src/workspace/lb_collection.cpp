// The workspace's list collection.
#include "lb_collection.h"

LB_Collection::LB_Collection(short aLimit, short aDelta) : TCollection(aLimit, aDelta) {}

// Reading yields no item and writing stores nothing, so the items never survive streaming.
void* LB_Collection::readItem(ipstream&) { return nullptr; }

void LB_Collection::writeItem(void*, opstream&) {}

LB_Collection::~LB_Collection() = default;

// The items are newStr character arrays, which is why the array form of delete releases them.
void LB_Collection::freeItem(void* item) { delete[] static_cast<char*>(item); }
