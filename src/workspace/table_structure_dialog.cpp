// The table-structure dialog: population, keys, commands, fields and help.
#include "table_structure_dialog.h"

#include <algorithm>
#include <cstring>
#include <ios>

#include <xbase/xbschema.h>

#include "desktop/commands.h"
#include "desktop/help_window.h"
#include "shared/exceptions.h"
#include "shared/globals.h"
#include "shared/message_catalog.h"
#include "field_types.h"
#include "lb_collection.h"
#include "list_text.h"
#include "table_files.h"
#include "trim.h"
#include "workspace/workspace_globals.h"

namespace vintor {

namespace {

// All five input lines share this history list, so a value typed in one input is offered in the
// others too.
constexpr uchar historyId = 10;
constexpr ushort structureEventMask = evMouseDown | evKeyDown | evCommand | evBroadcast;

// Entry k of these three tables, as of schemaColumns, belongs to list k: its scroll bar is the
// column just left of the list, its label the row above it.
const TRect listBarBounds[] = {TRect(2, 7, 3, 17), TRect(26, 7, 27, 17), TRect(52, 7, 53, 17),
                               TRect(78, 7, 79, 17)};
const TRect listBounds[] = {TRect(3, 7, 24, 17), TRect(27, 7, 50, 17), TRect(53, 7, 76, 17),
                            TRect(79, 7, 102, 17)};
const TRect listLabelBounds[] = {TRect(2, 6, 22, 7), TRect(26, 6, 46, 7), TRect(52, 6, 72, 7),
                                 TRect(78, 6, 98, 7)};

// Order is name, type, length, decimals; rebuildLists shows column k in list k, and deleteField
// erases the same index from all four.
std::vector<std::string>* const schemaColumns[] = {&schemaFieldNames, &schemaFieldTypes, &schemaFieldLengths,
                                                    &schemaFieldDecimals};

void information(std::uint32_t message) { messageBox(getMessage(message).c_str(), mfInformation | mfOKButton); }

} // namespace

// The text is read into a textSize buffer whose last byte is forced to zero, so the result has at
// most 63 characters.
std::string inputText(TInputLine* input) {
    char text[ConsoleApplication::VN_dBaseNewFile::textSize] = {};
    input->getData(text);
    text[sizeof text - 1] = '\0';
    return text;
}

// For language 1, lists 1 to 4 give 86 to 89 and the no-focus value 5 gives 85; for language 2
// they give 98 to 101 and 97. Any other language, or k outside 1 to 5, gives 0.
unsigned short tableStructureHelpContext(unsigned helpLanguageValue, unsigned k) {
    if (k < 1 || k > 5)
        return 0;
    if (helpLanguageValue == 1)
        return static_cast<unsigned short>(k == 5 ? 85 : 85 + k);
    if (helpLanguageValue == 2)
        return static_cast<unsigned short>(k == 5 ? 97 : 97 + k);
    return 0;
}

// The dialog is built before validView, so the check sees its subviews; if the check fails, an
// application exception is raised and nothing is inserted.
void openTableStructureDialog(const std::string& fileName, int mode) {
    auto* dialog = new ConsoleApplication::VN_dBaseNewFile(fileName, mode);
    dialog->buildTableStructureDialog();
    if (!TProgram::application->validView(dialog))
        throw VN_Exception_Application(getMessage(msgViewInvalid), 1, 1);
    TProgram::deskTop->insert(dialog);
}

// Only stores the name and mode and zeroes selectedText; the controls come from
// buildTableStructureDialog, which openTableStructureDialog calls next.
ConsoleApplication::VN_dBaseNewFile::VN_dBaseNewFile(const std::string& aFileName, int aMode)
    : TDialog(TRect(0, 0, 108, 18), getMessage(msgStructureTitle).c_str()), fileName(aFileName), mode(aMode),
      selectedText(), streamName("VN_dBaseNewFile") {}

ConsoleApplication::VN_dBaseNewFile::~VN_dBaseNewFile() {
    // The lists are gone and do not release what they showed last.
    for (LB_Collection* items : structureItems)
        destroy(items);
}

// The insertion order sets the order of the selectable controls: name input, the four field
// inputs, the lists, then the three buttons.
void ConsoleApplication::VN_dBaseNewFile::buildTableStructureDialog() {
    flags &= ~(wfGrow | wfZoom);
    options |= ofSelectable | ofCentered;
    growMode = 0;
    eventMask = structureEventMask;

    fileNameInput = new TInputLine(TRect(2, 2, 34, 3), textSize);
    char preset[textSize] = {};
    strnzcpy(preset, fileName.c_str(), sizeof preset);
    fileNameInput->setData(preset);
    insert(fileNameInput);
    insert(new TLabel(TRect(2, 1, 15, 2), getMessage(msgTableNameLabel).c_str(), fileNameInput));
    insert(new THistory(TRect(34, 2, 37, 3), fileNameInput, historyId));

    // input is a reference, so the loop below stores each new input line straight into its member
    // field.
    struct FieldInput {
        TInputLine*& input;
        TRect bounds;
        TRect label;
        TRect history;
        std::uint32_t message;
    };
    const FieldInput fieldInputs[] = {
        {fieldNameInput, TRect(2, 5, 22, 6), TRect(2, 4, 15, 5), TRect(22, 5, 24, 6), msgFieldNameLabel},
        {fieldTypeInput, TRect(26, 5, 50, 6), TRect(26, 4, 41, 5), TRect(48, 5, 50, 6), msgFieldTypeLabel},
        {fieldLengthInput, TRect(52, 5, 76, 6), TRect(52, 4, 67, 5), TRect(74, 5, 76, 6), msgFieldLengthLabel},
        {fieldDecimalsInput, TRect(78, 5, 102, 6), TRect(78, 4, 93, 5), TRect(100, 5, 102, 6),
         msgFieldDecimalsLabel},
    };
    for (const FieldInput& field : fieldInputs) {
        field.input = new TInputLine(field.bounds, textSize);
        insert(field.input);
        insert(new TLabel(field.label, getMessage(field.message).c_str(), field.input));
        insert(new THistory(field.history, field.input, historyId));
    }

    // Every scroll bar is made first, so each list can be given its bar when it is created.
    for (int k = 0; k < columnCount; ++k)
        listBars[k] = new TScrollBar(listBarBounds[k]);
    for (TScrollBar* bar : listBars)
        insert(bar);
    for (int k = 0; k < columnCount; ++k) {
        structureLists[k] = new TListBox(listBounds[k], 1, listBars[k]);
        insert(structureLists[k]);
    }

    // Only modify mode fills the lists from the schema columns; for a new table the lists start
    // empty and structureItems stays null until the first added field.
    if (mode == -1)
        rebuildLists();

    const std::string listLabel = getMessage(msgListLabel);
    for (int k = 0; k < columnCount; ++k)
        insert(new TLabel(listLabelBounds[k], listLabel.c_str(), structureLists[k]));

    // Add Field is the default button, but handleEvent passes events to TWindow, so Enter does not
    // press it.
    insert(new TButton(TRect(40, 2, 55, 4), getMessage(msgAddFieldButton).c_str(), cmAddField, bfDefault));
    insert(new TButton(TRect(58, 2, 73, 4), getMessage(msgDeleteFieldButton).c_str(), cmDeleteField, bfNormal));
    insert(new TButton(TRect(76, 2, 91, 4), getMessage(msgCreateTableButton).c_str(), cmWriteTable, bfNormal));
}

// Each call makes four new collections from the current schema columns, stores them in
// structureItems and hands them to the lists.
void ConsoleApplication::VN_dBaseNewFile::rebuildLists() {
    for (int k = 0; k < columnCount; ++k) {
        structureItems[k] = new LB_Collection(10, 10);
        for (const std::string& entry : *schemaColumns[k])
            structureItems[k]->insert(newStr(entry.c_str()));
        structureLists[k]->newList(structureItems[k]);
    }
}

// Lists are tested in order and the number is 1-based, so 0 can mean that none has the focus;
// handleEvent turns 0 into help page 5.
unsigned ConsoleApplication::VN_dBaseNewFile::focusedList() const {
    for (int k = 0; k < columnCount; ++k)
        if (structureLists[k] && structureLists[k]->getState(sfFocused))
            return static_cast<unsigned>(k + 1);
    return 0;
}

void ConsoleApplication::VN_dBaseNewFile::handleEvent(TEvent& event) {
    // The window's handling, not the dialog's: Enter presses no button.
    TWindow::handleEvent(event);

    if (event.what == evKeyDown) {
        // Esc is handled here because TDialog's handling, which would cancel the dialog, is
        // bypassed.
        if (event.keyDown.keyCode == kbEsc) {
            clearEvent(event);
            destroy(this);
            return;
        }
        // Enter copies the focused entry of the focused list into selectedText; with no focused
        // list, selectedText keeps its old value. The key is consumed in both cases.
        if (event.keyDown.keyCode == kbEnter) {
            clearEvent(event);
            if (const unsigned k = focusedList()) {
                const std::string text = focusedListText(structureLists[k - 1], textSize - 1);
                strnzcpy(selectedText, text.c_str(), sizeof selectedText);
            }
        }
        // Any other key is left in the event.
        return;
    }
    if (event.what != evCommand)
        return;

    switch (event.message.command) {
    case cmShowHelp: {
        clearEvent(event);
        const unsigned k = focusedList();
        showTableStructureHelp(k ? k : 5);
        break;
    }
    case cmAddField:
        clearEvent(event);
        addField();
        break;
    case cmDeleteField:
        clearEvent(event);
        deleteField();
        break;
    case cmWriteTable:
        clearEvent(event);
        // A warning thrown by writeTable leaves this handler; the event has already been cleared.
        writeTable(*this);
        break;
    default:
        break;
    }
}

void ConsoleApplication::VN_dBaseNewFile::addField() {
    // All four inputs are trimmed before any check, so an input of blanks only counts as empty.
    const std::string fieldName = trim(inputText(fieldNameInput));
    const std::string type = trim(inputText(fieldTypeInput));
    const std::string length = trim(inputText(fieldLengthInput));
    const std::string decimals = trim(inputText(fieldDecimalsInput));

    if (fieldName.empty())
        return information(msgFieldNameEmpty);
    if (type.empty())
        return information(msgFieldTypeEmpty);
    if (length.empty())
        return information(msgFieldLengthEmpty);
    if (decimals.empty())
        return information(msgFieldDecimalsEmpty);
    // The new name is compared with every existing one before its own form is checked.
    for (const std::string& existing : schemaFieldNames) {
        if (existing.empty())
            throw VN_Exception_DataBaseWarning(getMessage(msgNoFields), 1, 1);
        // Compared as the file will store them, so that no two fields of
        // the table share a name.
        if (xb::SameStoredFieldName(existing, fieldName))
            throw VN_Exception_DataBaseWarning(getMessage(msgFieldExists), 1, 1);
    }
    // A name that dBASE IV cannot hold as it is (a letter first, then
    // letters, digits and '_') is asked for again, as an empty one is.
    if (!xb::StorableFieldName(fieldName))
        return information(msgFieldNameEmpty);
    // A typing error is a warning: the desktop and its open editors go on.
    if (!isFieldTypeWord(type))
        throw VN_Exception_DataBaseWarning(getMessage(msgFieldTypeUnknown), 1, 1);

    // The four columns grow together and keep equal lengths, which schemaRecords and deleteField
    // rely on.
    schemaFieldNames.push_back(fieldName);
    schemaFieldTypes.push_back(type);
    schemaFieldLengths.push_back(length);
    schemaFieldDecimals.push_back(decimals);
    rebuildLists();
}

void ConsoleApplication::VN_dBaseNewFile::deleteField() {
    // Deletion always looks up the focused entry of the name list, whichever list has the focus.
    const std::string text = focusedListText(structureLists[0], textSize - 1);
    strnzcpy(selectedText, text.c_str(), sizeof selectedText);
    if (trim(text).empty())
        throw VN_Exception_DataBaseWarning(getMessage(msgNameMissing), 1, 1);

    if (messageBoxRect(TRect(10, 7, 60, 19), getMessage(msgDeleteFieldQuestion).c_str(),
                       mfError | mfYesButton | mfNoButton) != cmYes)
        return;

    // The match is exact, on the untrimmed text; the first field with that name is removed from
    // all four columns at the same index.
    const auto found = std::find(schemaFieldNames.begin(), schemaFieldNames.end(), text);
    if (found == schemaFieldNames.end()) {
        messageBox(getMessage(msgFieldNotFound).c_str(), mfError | mfOKButton);
        return;
    }
    const auto index = found - schemaFieldNames.begin();
    for (std::vector<std::string>* column : schemaColumns)
        column->erase(column->begin() + index);
    rebuildLists();
}

void ConsoleApplication::VN_dBaseNewFile::showTableStructureHelp(unsigned k) {
    // The help context is computed inside the lambda, from helpLanguage as it is when openHelpOnce
    // calls it.
    openHelpOnce(helpReentryFlag, [k] { return tableStructureHelpContext(helpLanguage, k); });
}

// streamName holds the class name, set in the constructor.
const char* ConsoleApplication::VN_dBaseNewFile::streamableName() const { return streamName; }

// Only the window part is streamed; none of the dialog's own fields is written or read.
void ConsoleApplication::VN_dBaseNewFile::write(opstream& os) { TWindow::write(os); }

void* ConsoleApplication::VN_dBaseNewFile::read(ipstream& is) {
    TWindow::read(is);
    return this;
}

} // namespace vintor
