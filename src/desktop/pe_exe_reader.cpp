// The "Windows PE-Exe" dialog: a project name input with its history.
#include "pe_exe_reader.h"

namespace vintor {

// Fixed size and centred like the new-project dialog. The name input is created with length 80 and
// shares history list 10 with the project path.
ConsoleApplication::peExeReader::peExeReader()
    : TDialog(TRect(0, 0, 52, 13), "Windows PE-Exe"), streamName("peExeReader") {
    flags &= ~(wfGrow | wfZoom);
    options |= ofSelectable | ofCentered;
    growMode = 0;

    auto* projectName = new TInputLine(TRect(3, 2, 34, 3), 80);
    insert(projectName);
    insert(new TLabel(TRect(2, 1, 15, 2), "~P~roject name:", projectName));
    insert(new THistory(TRect(34, 2, 37, 3), projectName, 10));
}

ConsoleApplication::peExeReader::~peExeReader() = default;

// Streaming goes through TWindow only; nothing of the dialog's own is written.
const char* ConsoleApplication::peExeReader::streamableName() const { return streamName; }

void ConsoleApplication::peExeReader::write(opstream& os) { TWindow::write(os); }

void* ConsoleApplication::peExeReader::read(ipstream& is) {
    TWindow::read(is);
    return this;
}

} // namespace vintor
