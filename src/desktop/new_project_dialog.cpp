// The new-project dialog and the file dialog behind its browse button.
#include "new_project_dialog.h"

#include <cstring>
#include <ios>
#include <string>

#include "desktop/app_globals.h"
#include "desktop/commands.h"
#include "desktop/help_window.h"
#include "new_project_data.h"
#include "pe_exe_reader.h"
#include "shared/exceptions.h"
#include "shared/message_catalog.h"
#include "workspace/catalog_dialog.h"

namespace vintor {

namespace {

// The language radio value of dBase (the third button). It is the only value that opens the dBase
// catalog instead of the PE-Exe dialog, and it is the dialog's default.
constexpr ushort languageDBase = 2;
// The history list ids. The PE-Exe dialog's name input also uses 10, so it shares one history list
// with the project path input.
constexpr uchar projectHistoryId = 10;
constexpr uchar fileDialogHistoryId = 100;

// Indexed by the language radio value, in the radio buttons' order: 0 Pascal gives *.pas, and so
// on up to 5 Assembler, which gives *.asm.
const char* const sourceMasks[] = {"*.pas", "*.cpp", "*.prg", "*.for", "*.pro", "*.asm"};

} // namespace

// Help language 1 maps languages 0..5 to 2..7, and help language 2 maps them to 8..13. For
// example, 1 with C/C++ (1) gives 3, and 2 with Prolog (4) gives 12.
unsigned short newProjectHelpContext(unsigned helpLanguageValue, unsigned language) {
    if (language > 5)
        return 14;
    if (helpLanguageValue == 1)
        return static_cast<unsigned short>(language + 2);
    if (helpLanguageValue == 2)
        return static_cast<unsigned short>(language + 8);
    return 14;
}

ConsoleApplication::TNewProjectDialog::TNewProjectDialog()
    : TDialog(TRect(0, 0, 55, 13), getMessage(msgNewProjectTitle).c_str()), streamName("TNewProjectDialog") {
    // Fixed size: the dialog can neither grow nor zoom, it is centred when inserted, and it does
    // not follow its owner's resizing.
    flags &= ~(wfGrow | wfZoom);
    options |= ofSelectable | ofCentered;
    growMode = 0;

    // Every dialog starts from a fresh record; open dialogs share it.
    NewProjectData* fresh = new NewProjectData;
    // On the first dialog the old record is null, and deleting it does nothing.
    delete newProjectData;
    newProjectData = fresh;

    // The maximum length equals the record's path size of 128, so the input's data fills exactly
    // the record's first field.
    auto* path = new TInputLine(TRect(3, 2, 34, 3), sizeof fresh->path);
    insert(path);
    insert(new TLabel(TRect(2, 1, 15, 2), getMessage(msgProjectPathLabel).c_str(), path));
    insert(new THistory(TRect(34, 2, 37, 3), path, projectHistoryId));
    // The insertion order fixes the data layout: path, language, target, options, as in
    // NewProjectData. Labels, histories and buttons add no data between them.
    insert(new TRadioButtons(TRect(3, 4, 36, 8),
        new TSItem("Pascal", new TSItem("C/C++", new TSItem("dBase",
        new TSItem("Fortran", new TSItem("Prolog", new TSItem("Assembler", nullptr))))))));
    insert(new TRadioButtons(TRect(3, 9, 23, 12),
        new TSItem("PE-Exe  32-Bit", new TSItem("DOS-Exe 16-Bit", new TSItem("DOS-Com 16-Bit", nullptr)))));
    insert(new TCheckBoxes(TRect(24, 9, 36, 12), new TSItem("gdwarf", new TSItem("binary", nullptr))));
    insert(new TButton(TRect(38, 2, 52, 4), getMessage(msgProjectOkButton).c_str(), cmOpenProject, bfDefault));
    insert(new TButton(TRect(38, 4, 52, 6), getMessage(msgProjectBrowseButton).c_str(), cmBrowseSource, bfNormal));
    insert(new TButton(TRect(38, 6, 52, 8), getMessage(msgCancelButton).c_str(), cmCancel, bfNormal));
    insert(new TButton(TRect(38, 9, 52, 11), getMessage(msgHelpButton).c_str(), cmShowHelp, bfNormal));

    // The help button, inserted last, is current: one step on is the cancel button.
    selectNext(True);

    // The defaults come after all controls exist, because setData walks the controls in insertion
    // order. They are path C:\, dBase, DOS-Exe 16-Bit, and gdwarf checked (bit 0).
    std::memset(fresh, 0, sizeof *fresh);
    std::strcpy(fresh->path, "C:\\");
    fresh->language = languageDBase;
    fresh->target = 1;
    fresh->options = 1;
    setData(fresh);
}

ConsoleApplication::TNewProjectDialog::~TNewProjectDialog() = default;

void ConsoleApplication::TNewProjectDialog::handleEvent(TEvent& event) {
    // The window's handling, not the dialog's: Enter presses nothing, Esc is ours.
    TWindow::handleEvent(event);

    // Any key still unhandled after the controls is cleared here, so it goes no further. Only Esc
    // acts: it destroys the dialog.
    if (event.what == evKeyDown) {
        const bool escape = event.keyDown.keyCode == kbEsc;
        clearEvent(event);
        if (escape)
            destroy(this);
        return;
    }
    if (event.what != evCommand)
        return;

    switch (event.message.command) {
    // Return at once, since the dialog no longer exists after destroy.
    case cmCancel:
        clearEvent(event);
        destroy(this);
        return;
    case cmShowHelp:
        showHelp();
        clearEvent(event);
        break;
    case cmBrowseSource:
        browseSource();
        break;
    // The command is cleared before openProject, which throws when the new view is invalid.
    case cmOpenProject:
        clearEvent(event);
        openProject();
        break;
    default:
        break;
    }
}

// The flag blocks a second help window while one is being inserted. The controls are read only for
// help languages 1 and 2; otherwise ~0u makes the context 14.
void ConsoleApplication::TNewProjectDialog::showHelp() {
    openHelpOnce(helpReentryFlag, [this] {
        unsigned language = ~0u;
        if (helpLanguage == 1 || helpLanguage == 2) {
            getData(newProjectData);
            language = newProjectData->language;
        }
        return newProjectHelpContext(helpLanguage, language);
    });
}

// Reads the controls first, so the mask follows the current radio choice; for example, Fortran (3)
// gives *.for. The event stays uncleared for the caller.
void ConsoleApplication::TNewProjectDialog::browseSource() {
    getData(newProjectData);
    const unsigned language = newProjectData->language;
    // Radio values are 0..5; the guard keeps any other value from indexing past the six masks.
    if (language >= sizeof sourceMasks / sizeof sourceMasks[0])
        return;
    // The chosen name is not used: the dialog and the record stay as they are.
    openFileDialog(sourceMasks[language]);
}

// dBase opens a catalog on the path up to its first zero, and strnlen stops at 128 when there is
// none. Every other language opens the PE-Exe dialog.
void ConsoleApplication::TNewProjectDialog::openProject() {
    getData(newProjectData);
    TView* dialog;
    if (newProjectData->language == languageDBase) {
        const char* path = newProjectData->path;
        dialog = new VN_dBaseCatalog(std::string(path, strnlen(path, sizeof newProjectData->path)));
    } else {
        dialog = new peExeReader;
    }
    // validView gives null for a view that fails its check, and that null is raised as an
    // application exception.
    dialog = TProgram::application->validView(dialog);
    if (!dialog)
        throw VN_Exception_Application(getMessage(msgViewInvalid), 1, 1);
    TProgram::deskTop->insert(dialog);
}

const char* ConsoleApplication::TNewProjectDialog::streamableName() const { return streamName; }

// Streams as a plain window through TWindow; streamName is set only by the constructor.
void ConsoleApplication::TNewProjectDialog::write(opstream& os) { TWindow::write(os); }

void* ConsoleApplication::TNewProjectDialog::read(ipstream& is) {
    TWindow::read(is);
    return this;
}

// Runs the file dialog modally and destroys it afterwards. An invalid dialog or cmCancel gives
// false.
bool openFileDialog(const char* mask) {
    TView* dialog = TProgram::application->validView(new TFileDialog(mask, getMessage(msgOpenFileTitle).c_str(),
        getMessage(msgOpenFileLabel).c_str(), fdOpenButton, fileDialogHistoryId));
    if (!dialog)
        return false;
    const ushort result = execViewAndDestroy(TProgram::deskTop, dialog);
    if (result == cmCancel)
        return false;
    messageBox("test", mfInformation | mfOKButton);
    return true;
}

} // namespace vintor
