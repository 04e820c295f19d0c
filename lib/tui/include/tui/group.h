#pragma once
// TGroup: a view made of subviews, kept in a ring.
#include "tui/view.h"

class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    // Leaves the subviews alone; shutDown() disposes of them.
    ~TGroup() override;
    void shutDown() override;

    ushort execView(TView* p);
    ushort execute() override;

    void insert(TView* p);
    void insertBefore(TView* p, TView* target);
    void insertView(TView* p, TView* target);
    void remove(TView* p);
    void removeView(TView* p);

    void resetCurrent();
    void setCurrent(TView* p, selectMode mode);
    void selectNext(Boolean forwards);
    Boolean focusNext(Boolean forwards);
    TView* firstThat(Boolean (*func)(TView*, void*), void* args);
    void forEach(void (*func)(TView*, void*), void* args);
    TView* firstMatch(ushort aState, ushort aOptions);
    TView* at(int index);
    int indexOf(TView* p);
    TView* first();

    void setState(ushort aState, Boolean enable) override;
    void handleEvent(TEvent& event) override;
    void changeBounds(const TRect& bounds) override;
    ushort dataSize() override;
    void getData(void* rec) override;
    void setData(void* rec) override;
    void draw() override;
    void drawSubViews(TView* p, TView* bottom);
    void redraw();
    // While locked, drawing is held back; the last unlock draws the group.
    void lock();
    void unlock();
    void resetCursor() override;
    void endModal(ushort command) override;
    void eventError(TEvent& event) override;
    ushort getHelpCtx() override;
    Boolean valid(ushort command) override;
    void awaken() override;

    const char* streamableName() const override { return name; }
    void* read(ipstream& is) override;
    void write(opstream& os) override;
    static const char* const name;

    TView* last = nullptr;
    TView* current = nullptr;
    TRect clip;
    phaseType phase = phFocused;
    uchar lockFlag = 0;
    ushort endState = 0;

private:
    TView* findNext(Boolean forwards);
    void focusView(TView* p, Boolean enable);
    void selectView(TView* p, Boolean enable);
};

// Runs `view` modally in `owner` (execView) and destroys it afterwards, also
// when the modal run ends in an exception: for the dialogs, boxes and menus
// made for one run. Returns the command that ended the run.
ushort execViewAndDestroy(TGroup* owner, TView* view);
