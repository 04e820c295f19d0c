// The shared state of the dBase workspace.
#include "workspace/workspace_globals.h"

namespace vintor {

TListBox* catalogLists[catalogPanelCount] = {};
LB_Collection* catalogItems[catalogPanelCount] = {};

std::vector<std::string> schemaFieldNames;
std::vector<std::string> schemaFieldTypes;
std::vector<std::string> schemaFieldLengths;
std::vector<std::string> schemaFieldDecimals;

xb::xbDbf4* currentTable = nullptr;
std::string tableFileName;

std::string currentSourceFile;
std::string defaultNewFileName;
TInputLine* newFileNameInput = nullptr;

} // namespace vintor
