#pragma once
// The new-file dialog: the name of a new application source file, which
// becomes the only entry of the catalog's sixth panel.
#include <string>

#include "desktop/console_application.h"

namespace vintor {

class ConsoleApplication::VN_NewFileInputDialog : public TDialog {
public:
    // Presets the name with "program.prg" and inserts the controls.
    VN_NewFileInputDialog();
    ~VN_NewFileInputDialog() override;
    // Clears newFileNameInput when it names this dialog's input line.
    void shutDown() override;
    void handleEvent(TEvent& event) override;

    void buildNewFileInputDialog();

private:
    void acceptFileName();
    TInputLine* ownInput();
};

// The demonstration data file, written at every accept.
extern const char demonstrationDataFile[];   // "./vintor64.data"
// Writes the three demonstration records; failures are not reported.
void writeDemonstrationData(const char* fileName);

} // namespace vintor
