// The process-wide values the console application sets up.
#include "desktop/app_globals.h"

namespace vintor {

xb::xbXBase* xbaseContext = nullptr;
std::string dataPath;
NewProjectData* newProjectData = nullptr;

} // namespace vintor
