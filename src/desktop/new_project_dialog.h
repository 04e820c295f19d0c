#pragma once
// The new-project dialog: project path, source language, target and two
// options; opens the dBase catalog or the "Windows PE-Exe" dialog.
#include "desktop/console_application.h"

namespace vintor {

class ConsoleApplication::TNewProjectDialog : public TDialog {
public:
    TNewProjectDialog();
    ~TNewProjectDialog() override;
    void handleEvent(TEvent& event) override;
    const char* streamableName() const override;
    void write(opstream& os) override;
    void* read(ipstream& is) override;

    const char* streamName;

private:
    void showHelp();
    void browseSource();
    void openProject();

    unsigned char helpReentryFlag = 0;
};

// The help context of the dialog's help: by the help language and the
// language selected (values outside 0..5 and other help languages give 14).
unsigned short newProjectHelpContext(unsigned helpLanguageValue, unsigned language);

// Runs the framework's file dialog modally on mask; true when it ended with
// anything but cmCancel (a "test" box is then shown).
bool openFileDialog(const char* mask);

} // namespace vintor
