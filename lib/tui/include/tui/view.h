#pragma once
// TView: a rectangle of the screen that draws itself and handles events.
#include "tui/commands.h"
#include "tui/commandset.h"
#include "tui/drawbuf.h"
#include "tui/event.h"
#include "tui/object.h"
#include "tui/palette.h"
#include "tui/streamable.h"
#include "tui/types.h"

class TGroup;
class ipstream;
class opstream;

// State flags.
constexpr ushort sfVisible = 0x001, sfCursorVis = 0x002, sfCursorIns = 0x004, sfShadow = 0x008,
                 sfActive = 0x010, sfSelected = 0x020, sfFocused = 0x040, sfDragging = 0x080,
                 sfDisabled = 0x100, sfModal = 0x200, sfDefault = 0x400, sfExposed = 0x800;

// Option flags.
constexpr ushort ofSelectable = 0x001, ofTopSelect = 0x002, ofFirstClick = 0x004, ofFramed = 0x008,
                 ofPreProcess = 0x010, ofPostProcess = 0x020, ofBuffered = 0x040, ofTileable = 0x080,
                 ofCenterX = 0x100, ofCenterY = 0x200, ofCentered = 0x300, ofValidate = 0x400;

// Grow modes: which edges follow the owner's lower right corner when it changes size.
constexpr uchar gfGrowLoX = 0x01, gfGrowLoY = 0x02, gfGrowHiX = 0x04, gfGrowHiY = 0x08,
                gfGrowAll = 0x0F, gfGrowRel = 0x10, gfFixed = 0x20;

// Drag modes.
constexpr uchar dmDragMove = 0x01, dmDragGrow = 0x02, dmLimitLoX = 0x10, dmLimitLoY = 0x20,
                dmLimitHiX = 0x40, dmLimitHiY = 0x80, dmLimitAll = 0xF0;

// The help context while a view is dragged.
constexpr ushort hcDragging = 1;

// The shadow that windows cast to the right and below, and its attribute.
inline TPoint shadowSize = {2, 1};
inline TColorAttr shadowAttr = 0x08;

// The events a group routes by the mouse position, and those it routes to the focused chain.
constexpr ushort positionalEvents = evMouse & ~evMouseWheel;
constexpr ushort focusedEvents = evKeyboard | evCommand;

class TView : public TObject, public TStreamable {
public:
    enum phaseType { phFocused, phPreProcess, phPostProcess };
    enum selectMode { normalSelect, enterSelect, leaveSelect };

    explicit TView(const TRect& bounds);
    ~TView() override;
    // Hides the view and removes it from its owner.
    void shutDown() override;

    // Geometry.
    virtual void sizeLimits(TPoint& min, TPoint& max);
    TRect getBounds() const;
    TRect getExtent() const;
    TRect getClipRect() const;
    Boolean mouseInView(TPoint mouse);
    Boolean containsMouse(TEvent& event);
    void locate(TRect& bounds);
    virtual void dragView(TEvent& event, uchar mode, TRect& limits, TPoint minSize, TPoint maxSize);
    // The bounds the grow mode gives when the owner's size changes by delta,
    // worked out from the size the view was given, within the size limits.
    virtual void calcBounds(TRect& bounds, TPoint delta);
    virtual void changeBounds(const TRect& bounds);
    // The same bounds before the size limits: what the view would take if
    // its owner left room for it.
    TRect grownBounds(TPoint delta) const;
    // The owner's size changed by delta: take the bounds the grow mode gives,
    // keeping what the view was given (a cut is not a size given).
    void resizeWithOwner(TPoint delta);
    void growTo(int x, int y);
    void moveTo(int x, int y);
    void setBounds(const TRect& bounds);
    TPoint makeGlobal(TPoint source);
    TPoint makeLocal(TPoint source);

    virtual ushort getHelpCtx();
    virtual Boolean valid(ushort command);

    // Visibility and drawing.
    void hide();
    void show();
    virtual void draw();
    // Draws the view if it is exposed.
    void drawView();
    // True when the view is visible, its owners are on the screen and some
    // cell of it is not covered by another view.
    Boolean exposed();
    void drawHide(TView* lastView);
    void drawShow(TView* lastView);
    void drawUnderRect(TRect& r, TView* lastView);
    void drawUnderView(Boolean doShadow, TView* lastView);

    // Data transfer (dialogs' getData/setData).
    virtual ushort dataSize();
    virtual void getData(void* rec);
    virtual void setData(void* rec);

    virtual void awaken();

    // Cursor.
    void blockCursor();
    void normalCursor();
    virtual void resetCursor();
    void setCursor(int x, int y);
    void showCursor();
    void hideCursor();
    void drawCursor();

    // Events.
    void clearEvent(TEvent& event);
    Boolean eventAvail();
    virtual void getEvent(TEvent& event);
    virtual void handleEvent(TEvent& event);
    virtual void putEvent(TEvent& event);
    virtual void eventError(TEvent& event);
    // Waits for a key press.
    void keyEvent(TEvent& event);
    // Reads events until one matches mask or a mouse release; false on the release.
    Boolean mouseEvent(TEvent& event, ushort mask);

    // The command set (commands from 256 on are always enabled).
    static Boolean commandEnabled(ushort command);
    static void disableCommands(TCommandSet& commands);
    static void enableCommands(TCommandSet& commands);
    static void disableCommand(ushort command);
    static void enableCommand(ushort command);
    static void getCommands(TCommandSet& commands);
    static void setCommands(TCommandSet& commands);
    static void setCmdState(TCommandSet& commands, Boolean enable);

    virtual void endModal(ushort command);
    virtual ushort execute();

    // Colours: the index goes through this view's palette and its owners' up
    // to the application's; the high byte of getColor's argument maps to the
    // high attribute.
    TAttrPair getColor(ushort color);
    virtual TPalette& getPalette() const;
    TColorAttr mapColor(uchar index);

    Boolean getState(ushort aState) const;
    void select();
    virtual void setState(ushort aState, Boolean enable);
    Boolean focus();

    // The ring of the owner's subviews.
    TView* nextView();
    TView* prevView();
    TView* prev();
    void makeFirst();
    void putInFrontOf(TView* target);
    TView* TopView();

    // Output, clipped to this view, its owners and the screen; views in
    // front of it are not overwritten. Widths and heights <= 0 write nothing.
    void writeBuf(int x, int y, int w, int h, const TScreenCell* b);
    void writeBuf(int x, int y, int w, int h, const TDrawBuffer& b);
    void writeLine(int x, int y, int w, int h, const TDrawBuffer& b);
    void writeLine(int x, int y, int w, int h, const TScreenCell* b);
    // c and str in the colour with palette index color, through mapColor.
    void writeChar(int x, int y, char c, uchar color, int count);
    void writeStr(int x, int y, const char* str, uchar color);

    // Streaming: the view's geometry, state and options (not its owner or links).
    const char* streamableName() const override { return name; }
    void* read(ipstream& is) override;
    void write(opstream& os) override;
    static const char* const name;

    TView* next = nullptr;
    TPoint size;
    ushort options = 0;
    ushort eventMask = evMouseDown | evKeyDown | evCommand;
    ushort state = sfVisible;
    TPoint origin;
    // The size the view was given, by its program or by its user moving and
    // sizing it. While the owner is too small for it, the size limits may
    // cut size below it; the owner's resizes start from the given size, so
    // the view takes it back, within its grow mode, when the owner grows.
    TPoint givenSize;
    // For a view that scales with its owner (gfGrowRel): the bounds it was
    // given and its owner's size then. Each resize scales from these, so the
    // rounding of many resizes never adds up; scaledOwner is (0, 0) until the
    // first resize after a move or a new size takes the bounds of that moment.
    TRect scaledFrom;
    TPoint scaledOwner;
    TPoint cursor;
    uchar growMode = 0;
    uchar dragMode = dmLimitLoY;
    ushort helpCtx = hcNoContext;
    TGroup* owner = nullptr;

    // The modal view that receives the events (set by execView), or 0 for the
    // innermost modal owner.
    static TView* TheTopView;
    static Boolean commandSetChanged;
    static TCommandSet curCommandSet;
    static Boolean showMarkers;
    static TColorAttr errorAttr;

private:
    void moveGrow(TPoint p, TPoint s, TRect& limits, TPoint minSize, TPoint maxSize, uchar mode);
    void change(uchar mode, TPoint delta, TPoint& p, TPoint& s, ushort ctrlState);
};

// Builds an event and gives it to receiver->handleEvent. Returns the event's
// infoPtr when the receiver cleared it (usually the view that handled it), else 0.
void* message(TView* receiver, ushort what, ushort command, void* infoPtr);
