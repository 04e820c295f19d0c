#pragma once
// TRadioButtons: one item of the cluster is on; value is its index.
#include "tui/cluster.h"

class TRadioButtons : public TCluster {
public:
    TRadioButtons(const TRect& bounds, TSItem* aStrings);

    void draw() override;
    Boolean mark(int item) override;
    void movedTo(int item) override;
    void press(int item) override;
    // Also moves the selection to the item that is on.
    void setData(void* rec) override;

    const char* streamableName() const override { return name; }
    static const char* const name;
    static const char* button;
};
