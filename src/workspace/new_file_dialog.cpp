// The new-file dialog and the demonstration data file.
#include "new_file_dialog.h"

#include <fstream>
#include <memory>
#include <ostream>

#include <win32/regular_file.h>

#include "desktop/commands.h"
#include "shared/message_catalog.h"
#include "lb_collection.h"
#include "workspace/workspace_globals.h"

namespace vintor {

namespace {

// The input line's size and both the preset and the read buffer use this value, so the buffers
// match what the input line holds.
constexpr int nameLimit = 64;   // 63 characters and a zero
constexpr ushort newFileEventMask = evMouseDown | evKeyDown | evCommand | evBroadcast;

// writeDemonstrationData writes these as records, in this order.
const char* const demonstrationRecords[] = {"abc", "1236", "testung"};

} // namespace

const char demonstrationDataFile[] = "./vintor64.data";

// Truncates the file, then writes every entry of demonstrationRecords in turn.
void writeDemonstrationData(const char* fileName) {
    // Only a regular file: a FIFO in its place would wait for a reader.
    const std::unique_ptr<std::filebuf> file =
        win32::openRegularFileBuffer(fileName, std::ios::out | std::ios::binary | std::ios::trunc);
    std::ostream out(file.get());   // writes nothing where the file did not open
    for (const char* record : demonstrationRecords) {
        const std::string text(record);
        // Each record is a two-byte length, low byte first, then the characters; for example "abc"
        // gives 03 00 'a' 'b' 'c' 00.
        const char length[2] = {static_cast<char>(text.size() & 0xFF), static_cast<char>((text.size() >> 8) & 0xFF)};
        out.write(length, sizeof length);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // The closing zero byte is written after the characters and is not counted in the length.
        out.put('\0');
    }
}

// The preset name is set before the build, since buildNewFileInputDialog copies defaultNewFileName
// into the input line; each new dialog therefore resets the shared name to "program.prg".
ConsoleApplication::VN_NewFileInputDialog::VN_NewFileInputDialog()
    : TDialog(TRect(3, 4, 42, 13), getMessage(msgNewFileTitle).c_str()) {
    growMode = 0;
    flags &= ~(wfGrow | wfZoom);
    options = ofSelectable | ofCentered;
    eventMask = newFileEventMask;
    defaultNewFileName = "program.prg";
    buildNewFileInputDialog();
}

ConsoleApplication::VN_NewFileInputDialog::~VN_NewFileInputDialog() = default;

void ConsoleApplication::VN_NewFileInputDialog::shutDown() {
    // The input line goes with the dialog that built it.
    if (newFileNameInput && newFileNameInput->owner == this)
        newFileNameInput = nullptr;
    // The shared pointer is cleared before the base shutDown disposes of the subviews, so it does
    // not outlive the input line it names.
    TDialog::shutDown();
}

void ConsoleApplication::VN_NewFileInputDialog::buildNewFileInputDialog() {
    insert(new TButton(TRect(20, 6, 37, 8), getMessage(msgCancelButton).c_str(), cmCancelFileName, bfNormal));
    insert(new TButton(TRect(2, 6, 12, 8), getMessage(msgAcceptButton).c_str(), cmAcceptFileName, bfDefault));

    auto* input = new TInputLine(TRect(3, 3, 30, 4), nameLimit);
    // newFileNameInput is shared, so the newest dialog's input line replaces any older dialog's.
    newFileNameInput = input;
    char preset[nameLimit] = {};
    // strnzcpy stays within the buffer and always ends it with a zero, so a longer default is cut
    // to 63 characters.
    strnzcpy(preset, defaultNewFileName.c_str(), sizeof preset);
    input->setData(preset);
    insert(input);

    insert(new TLabel(TRect(3, 2, 9, 3), getMessage(msgNewFileLabel).c_str(), input));
}

// The dialog's own handling runs first; only a command it left in the event is checked here.
void ConsoleApplication::VN_NewFileInputDialog::handleEvent(TEvent& event) {
    TDialog::handleEvent(event);
    if (event.what != evCommand)
        return;
    switch (event.message.command) {
    case cmAcceptFileName:
        clearEvent(event);
        acceptFileName();
        // The dialog is destroyed only after acceptFileName, which may still read this dialog's
        // input line.
        destroy(this);
        return;
    case cmCancelFileName:
        clearEvent(event);
        destroy(this);
        return;
    case cmShowHelp:
        clearEvent(event);
        messageBox("helper help", mfInformation | mfOKButton);
        // Help leaves the dialog open.
        break;
    default:
        break;
    }
}

// Returns the first subview that is an input line; buildNewFileInputDialog inserts just one.
TInputLine* ConsoleApplication::VN_NewFileInputDialog::ownInput() {
    return static_cast<TInputLine*>(firstThat(
        [](TView* view, void*) -> Boolean { return dynamic_cast<TInputLine*>(view) != nullptr; }, nullptr));
}

void ConsoleApplication::VN_NewFileInputDialog::acceptFileName() {
    // The newest dialog's input names the file; once that dialog is gone, an
    // older dialog takes the name from its own input.
    TInputLine* input = newFileNameInput ? newFileNameInput : ownInput();
    if (input) {
        char typed[nameLimit] = {};
        input->getData(typed);
        // The last byte is set to zero even if getData filled the whole buffer.
        typed[nameLimit - 1] = '\0';
        defaultNewFileName = typed;
    }
    // Only the last catalog panel changes, and only when its list box exists; a new collection
    // holding just the name is given to the list.
    if (TListBox* list = catalogLists[catalogPanelCount - 1]) {
        auto* items = new LB_Collection(5, 5);
        items->insert(newStr(defaultNewFileName.c_str()));
        catalogItems[catalogPanelCount - 1] = items;
        list->newList(items);
    }
    // Written on every accept, whether or not the catalog list exists.
    writeDemonstrationData(demonstrationDataFile);
}

} // namespace vintor
