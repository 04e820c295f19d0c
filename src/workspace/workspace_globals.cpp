// The shared state of the dBase workspace.
#include "workspace/workspace_globals.h"

#include <xbase/xbase.h>

#include "lb_collection.h"

namespace vintor {

TListBox* catalogLists[catalogPanelCount] = {};
LB_Collection* catalogItems[catalogPanelCount] = {};

std::vector<std::string> schemaFieldNames;
std::vector<std::string> schemaFieldTypes;
std::vector<std::string> schemaFieldLengths;
std::vector<std::string> schemaFieldDecimals;

// writeTable and readTableFields replace or reuse this table, and resetWorkspaceState closes and
// deletes it.
xb::xbDbf4* currentTable = nullptr;
std::string tableFileName;

std::string currentSourceFile;
std::string defaultNewFileName;
TInputLine* newFileNameInput = nullptr;

// Returns each workspace global to its start: the open table is closed and deleted, the catalog
// collections are destroyed, and the list box and input line pointers are only cleared, not
// destroyed.
void resetWorkspaceState() {
    if (currentTable) {
        currentTable->Close();
        delete currentTable;
        currentTable = nullptr;
    }
    tableFileName.clear();
    for (TListBox*& list : catalogLists)
        list = nullptr;
    for (LB_Collection*& items : catalogItems) {
        TObject::destroy(items);
        items = nullptr;
    }
    for (auto* column : {&schemaFieldNames, &schemaFieldTypes, &schemaFieldLengths, &schemaFieldDecimals})
        column->clear();
    currentSourceFile.clear();
    defaultNewFileName.clear();
    newFileNameInput = nullptr;
}

} // namespace vintor
