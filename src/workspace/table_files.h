#pragma once
// Table files: the create step of the table-structure dialog and the
// read-back of a table's fields, through the table library.
#include <string>

#include "desktop/console_application.h"

namespace vintor {

// The name without its table suffix, as the catalog lists it.
std::string listedTableName(const std::string& name);
// Where the program looks for a table file: in dataPath (the current
// directory when it is empty) unless the name has a path separator, under
// the name's file-system spelling (the screen's code page turned into UTF-8)
// and without regard to letter case, by the rule the table library follows.
std::string tableFilePath(const std::string& fileName);

// Creates the table of the schema columns under the dialog's table name and
// lists the dialog's created tables in the catalog's first panel.
void writeTable(ConsoleApplication::VN_dBaseNewFile& dialog);

// Loads the fields of the table text + ".dbf" into the schema columns and
// shows them in a table-structure dialog in modify mode.
void readTableFields(const std::string& text);

} // namespace vintor
