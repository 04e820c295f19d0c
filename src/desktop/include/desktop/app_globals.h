#pragma once
// Process-wide values the console application sets up and releases.
#include <string>

namespace xb { class xbXBase; }

namespace vintor {

struct NewProjectData;

extern xb::xbXBase* xbaseContext;        // the table library's context; data directory = dataPath
extern std::string dataPath;             // the program's directory; empty until the application exists
extern NewProjectData* newProjectData;   // the current record of the new-project dialog

} // namespace vintor
