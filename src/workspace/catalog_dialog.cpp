// The dBase catalog: construction, population, keys, commands and panel help.
#include "workspace/catalog_dialog.h"

#include <algorithm>
#include <ios>
#include <iterator>

#include "desktop/commands.h"
#include "desktop/help_window.h"
#include "shared/exceptions.h"
#include "shared/globals.h"
#include "shared/message_catalog.h"
#include "catalog_frame.h"
#include "lb_collection.h"
#include "list_text.h"
#include "new_file_dialog.h"
#include "source_file.h"
#include "table_files.h"
#include "table_structure_dialog.h"
#include "workspace/workspace_globals.h"

namespace vintor {

namespace {

struct Panel {
    TRect list;
    TRect scrollBar;
    TRect button;
    ushort command;
    std::vector<const char*> placeholders;
};

const Panel panels[catalogPanelCount] = {
    {TRect(3, 7, 18, 16), TRect(18, 7, 19, 16), TRect(3, 4, 18, 6), cmNewTable, {"Hello", "World"}},
    {TRect(20, 7, 35, 16), TRect(35, 7, 36, 16), TRect(20, 4, 35, 6), cmPanel2New,
     {"Hello", "World", "foo", "bar", "fuz", "smell"}},
    {TRect(37, 7, 52, 16), TRect(52, 7, 53, 16), TRect(37, 4, 52, 6), cmPanel3New, {"Hello", "World"}},
    {TRect(54, 7, 69, 16), TRect(69, 7, 70, 16), TRect(54, 4, 69, 6), cmPanel4New, {"Hello", "World"}},
    {TRect(71, 7, 86, 16), TRect(86, 7, 87, 16), TRect(71, 4, 86, 6), cmPanel5New, {"Hello"}},
    {TRect(88, 7, 103, 16), TRect(103, 7, 104, 16), TRect(88, 4, 103, 6), cmNewApplication,
     {"system.prg", "program.prg"}},
};

constexpr ushort catalogEventMask = evMouseDown | evKeyDown | evCommand | evBroadcast;
// The lists take no broadcasts: their scroll bars show the focused entry
// but do not drive the lists.
constexpr ushort catalogListEventMask = evMouseDown | evKeyDown | evCommand;
constexpr short catalogEntryChars = 64;

// The panel (0 to 5) whose list in catalogLists has the focus, or -1.
int focusedPanel() {
    for (int i = 0; i < catalogPanelCount; ++i)
        if (catalogLists[i] && catalogLists[i]->getState(sfFocused))
            return i;
    return -1;
}

} // namespace

unsigned short catalogHelpContext(unsigned helpLanguageValue, unsigned k) {
    if (k < 1 || k > 6)
        return 14;
    if (helpLanguageValue == 1)
        return static_cast<unsigned short>(78 + k);
    if (helpLanguageValue == 2)
        return static_cast<unsigned short>(90 + k);
    return 14;
}

ConsoleApplication::VN_dBaseCatalog::VN_dBaseCatalog(const std::string& path)
    : TDialog(TRect(0, 0, 108, 18), getMessage(msgCatalogTitle).c_str()), projectPath(path),
      streamName("VN_dBaseCatalog") {
    buildCatalog();
}

ConsoleApplication::VN_dBaseCatalog::~VN_dBaseCatalog() = default;

void ConsoleApplication::VN_dBaseCatalog::shutDown() {
    // The lists go with the catalog; no panel update may reach them afterwards.
    for (TListBox*& list : catalogLists)
        if (list && list->owner == this)
            list = nullptr;
    // Collections that catalogItems names stay for the application; those a
    // newer catalog superseded are shown by these lists only.
    forEach(
        [](TView* view, void*) {
            auto* list = dynamic_cast<TListBox*>(view);
            if (!list || !list->list())
                return;
            const bool kept = std::find(std::begin(catalogItems), std::end(catalogItems), list->list()) !=
                              std::end(catalogItems);
            if (!kept) {
                TObject::destroy(list->list());
                list->items = nullptr;
            }
        },
        nullptr);
    TDialog::shutDown();
}

void ConsoleApplication::VN_dBaseCatalog::buildCatalog() {
    options |= ofSelectable | ofCentered;
    flags &= ~(wfGrow | wfZoom);
    eventMask = catalogEventMask;
    growMode = 0;

    auto* frameView = new VN_dBaseFrame(TRect(1, 1, 107, 17));
    frameView->options |= ofFramed;
    insert(frameView);

    TScrollBar* bars[catalogPanelCount];
    for (int i = 0; i < catalogPanelCount; ++i)
        bars[i] = new TScrollBar(panels[i].scrollBar);
    for (TScrollBar* bar : bars)
        insert(bar);

    for (int i = 0; i < catalogPanelCount; ++i) {
        // A collection that no open catalog shows any more is released here;
        // one that an open catalog shows goes with that catalog.
        if (!catalogLists[i])
            TObject::destroy(catalogItems[i]);
        catalogItems[i] = new LB_Collection(5, 5);
        for (const char* item : panels[i].placeholders)
            catalogItems[i]->insert(newStr(item));
    }

    for (int i = 0; i < catalogPanelCount; ++i) {
        catalogLists[i] = new TListBox(panels[i].list, 1, bars[i]);
        catalogLists[i]->eventMask = catalogListEventMask;
        catalogLists[i]->newList(catalogItems[i]);
    }
    for (TListBox* list : catalogLists)
        insert(list);

    const std::string buttonText = getMessage(msgPanelButton);
    for (const Panel& panel : panels)
        insert(new TButton(panel.button, buttonText.c_str(), panel.command, bfNormal));
}

void ConsoleApplication::VN_dBaseCatalog::handleEvent(TEvent& event) {
    // The window's handling, not the dialog's: Enter and Esc are ours.
    TWindow::handleEvent(event);

    if (event.what == evKeyDown) {
        if (event.keyDown.keyCode == kbEsc) {
            clearEvent(event);
            destroy(this);
            return;
        }
        if (event.keyDown.keyCode == kbEnter) {
            clearEvent(event);
            enterOnFocusedList();
        }
    } else if (event.what == evCommand) {
        switch (event.message.command) {
        case cmShowHelp: {
            clearEvent(event);
            const int panel = focusedPanel();
            if (panel >= 0)
                showCatalogHelp(static_cast<unsigned>(panel + 1));
            break;
        }
        case cmNewTable:
            clearEvent(event);
            openTableStructureDialog("", 1);
            break;
        case cmPanel2New:
        case cmPanel3New:
        case cmPanel4New:
        case cmPanel5New:
            clearEvent(event);
            messageBox(getMessage(msgNotSupported).c_str(), mfInformation | mfOKButton);
            break;
        case cmNewApplication: {
            TView* dialog = TProgram::application->validView(new VN_NewFileInputDialog);
            if (!dialog)
                throw VN_Exception_Application(getMessage(msgViewInvalid), 1, 1);
            clearEvent(event);
            TProgram::deskTop->insert(dialog);
            break;
        }
        default:
            break;
        }
    }
    // While the catalog is focused nothing else sees what it did not use. A
    // close command or the close box has already cleared the event and
    // destroyed the catalog, which must not be touched then.
    if (event.what != evNothing)
        clearEvent(event);
}

void ConsoleApplication::VN_dBaseCatalog::enterOnFocusedList() {
    const int panel = focusedPanel();
    if (panel < 0)
        return;
    const std::string text = focusedListText(catalogLists[panel], catalogEntryChars);
    if (panel == 0) {
        readTableFields(text);
    } else if (panel == catalogPanelCount - 1) {
        currentSourceFile = text;
        openCurrentSourceFile();
    } else {
        messageBox(text.c_str(), mfInformation | mfOKButton);
    }
}

void ConsoleApplication::VN_dBaseCatalog::showCatalogHelp(unsigned k) {
    openHelpOnce(helpReentryFlag, [k] { return catalogHelpContext(helpLanguage, k); });
}

const char* ConsoleApplication::VN_dBaseCatalog::streamableName() const { return streamName; }

void ConsoleApplication::VN_dBaseCatalog::write(opstream& os) { TWindow::write(os); }

void* ConsoleApplication::VN_dBaseCatalog::read(ipstream& is) {
    TWindow::read(is);
    return this;
}

} // namespace vintor
