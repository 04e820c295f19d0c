#pragma once
// TDeskTop: the group of the application's windows, over a background.
#include "tui/group.h"

class TBackground;

class TDeskTop : public TGroup {
public:
    explicit TDeskTop(const TRect& bounds);

    void shutDown() override;
    void handleEvent(TEvent& event) override;
    static TBackground* initBackground(TRect r);
    // Arrange the visible ofTileable windows within r.
    void cascade(const TRect& r);
    void tile(const TRect& r);
    virtual void tileError();

    const char* streamableName() const override { return name; }
    static const char* const name;

    TBackground* background = nullptr;
    Boolean tileColumnsFirst = False;
    static const char defaultBkgrnd;   // 0xB0
};
