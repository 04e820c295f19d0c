#pragma once
// The collection behind every list box of the workspace: heap strings made
// with newStr, owned by the collection and released with delete[]. It takes
// no part in object streaming.
#include <tui/collection.h>

class LB_Collection : public TCollection {
public:
    LB_Collection(short aLimit, short aDelta);

    void* readItem(ipstream& is) override;
    void writeItem(void* item, opstream& os) override;
    ~LB_Collection() override;
    void freeItem(void* item) override;
};
