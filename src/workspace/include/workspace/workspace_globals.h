#pragma once
// State of the dBase workspace shared between its dialogs, the table files
// and the console application (which releases what no view owns).
#include <string>
#include <vector>

class LB_Collection;
class TListBox;
class TInputLine;
namespace xb { class xbDbf4; }

namespace vintor {

constexpr int catalogPanelCount = 6;
extern TListBox* catalogLists[catalogPanelCount];       // null while no catalog is open
extern LB_Collection* catalogItems[catalogPanelCount];  // outlive the catalog

extern std::vector<std::string> schemaFieldNames;
extern std::vector<std::string> schemaFieldTypes;
extern std::vector<std::string> schemaFieldLengths;
extern std::vector<std::string> schemaFieldDecimals;

extern xb::xbDbf4* currentTable;
extern std::string tableFileName;

extern std::string currentSourceFile;
extern std::string defaultNewFileName;
extern TInputLine* newFileNameInput;

// Back to the state before the first dialog: the open table closed and
// deleted (before the table library's context it was made on goes), the
// panel collections destroyed through their shut-down pass, which frees
// their strings, and every other value empty.
void resetWorkspaceState();

} // namespace vintor
