#pragma once
// The table-structure dialog: the table name and the fields of a table (name,
// type word, length, decimals), kept in the schema columns and shown in four
// lists; adds and deletes fields and creates the table.
#include <string>
#include <vector>

#include "desktop/console_application.h"

class LB_Collection;

namespace vintor {

class ConsoleApplication::VN_dBaseNewFile : public TDialog {
public:
    static constexpr int columnCount = 4;
    static constexpr int textSize = 64;   // input data and selectedText: 63 characters and a zero

    // mode 1 for a new table, -1 to show the schema columns (modify mode).
    VN_dBaseNewFile(const std::string& aFileName, int aMode);
    ~VN_dBaseNewFile() override;
    void handleEvent(TEvent& event) override;
    const char* streamableName() const override;
    void write(opstream& os) override;
    void* read(ipstream& is) override;

    void buildTableStructureDialog();
    // The help window for list k (1 to 4), or 5 when no list has the focus.
    void showTableStructureHelp(unsigned k);
    void addField();
    void deleteField();
    // Shows the schema columns again in the four lists.
    void rebuildLists();
    // The number (1 to 4) of the first focused list, or 0.
    unsigned focusedList() const;

    TScrollBar* listBars[columnCount] = {};
    TInputLine* fileNameInput = nullptr;
    TInputLine* fieldNameInput = nullptr;
    TInputLine* fieldTypeInput = nullptr;
    TInputLine* fieldLengthInput = nullptr;
    TInputLine* fieldDecimalsInput = nullptr;
    std::vector<std::string> createdTables;
    std::string fileName;
    int mode;
    char selectedText[textSize];
    const char* streamName;

    TListBox* structureLists[columnCount] = {};
    LB_Collection* structureItems[columnCount] = {};

private:
    unsigned char helpReentryFlag = 0;
};

// Builds a table-structure dialog and inserts it into the desktop.
void openTableStructureDialog(const std::string& fileName, int mode);

// The help context of list k's help for a help-language byte.
unsigned short tableStructureHelpContext(unsigned helpLanguageValue, unsigned k);

// The text of an input line (at most 63 characters).
std::string inputText(TInputLine* input);

} // namespace vintor
