#pragma once
// TCheckBoxes: each item is on or off; bit i of value is item i.
#include "tui/cluster.h"

class TCheckBoxes : public TCluster {
public:
    TCheckBoxes(const TRect& bounds, TSItem* aStrings);

    void draw() override;
    Boolean mark(int item) override;
    void press(int item) override;

    const char* streamableName() const override { return name; }
    static const char* const name;
    static const char* button;
};
