#pragma once
// The directory named after a statement's source language ("pascal",
// "dbase"), in the process's current directory.
#include <string>

namespace vintor {

// Shows "dir exists" when `name` can be listed, creates it and shows
// "dir erstellt" when it is missing. Failures raise VN_Exception_Windows with
// line sourceLine and column 1; listing failures the table of errno values
// does not name are passed over.
void ensureDirectory(const std::string& name);

} // namespace vintor
