#pragma once
// The dBase catalog: a modeless dialog of six panels (tables, four placeholder
// panels, application files), each with a title, a button and a list, over
// the grid that its frame view draws.
#include <string>

#include "desktop/console_application.h"

namespace vintor {

class ConsoleApplication::VN_dBaseCatalog : public TDialog {
public:
    // Builds and populates the catalog for the project path; the caller passes
    // it through validView and inserts it into the desktop.
    explicit VN_dBaseCatalog(const std::string& path);
    ~VN_dBaseCatalog() override;
    // Clears the catalogLists entries of its own lists before they go.
    void shutDown() override;
    void handleEvent(TEvent& event) override;
    const char* streamableName() const override;
    void write(opstream& os) override;
    void* read(ipstream& is) override;

    // The frame view, the scroll bars, the lists (with catalogLists and
    // catalogItems) and the buttons.
    void buildCatalog();
    // The help window of panel k (1 to 6).
    void showCatalogHelp(unsigned k);

    std::string projectPath;
    const char* streamName;

private:
    void enterOnFocusedList();

    unsigned char helpReentryFlag = 0;
};

// The help context of panel k's help for a help-language byte (14 for other
// languages and panels).
unsigned short catalogHelpContext(unsigned helpLanguageValue, unsigned k);

} // namespace vintor
