#pragma once
// The desktop on a 132x43 headless screen, started from a scratch directory
// that is the current one and the program's (data) directory. Its catalogs
// read "E<n>" for message n in English and "D<n>" in German, so a box or an
// exception names the message it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tui/tv.h>

#include "desktop/console_application.h"

namespace vintor::test {

std::string messageText(unsigned number);   // "E<number>"

class WorkspaceTest : public ::testing::Test {
protected:
    WorkspaceTest();
    ~WorkspaceTest() override;

    // Opens a catalog the way the new-project dialog does.
    ConsoleApplication::VN_dBaseCatalog* openCatalog();
    // The views on the desktop, front to back, without the background.
    std::vector<TView*> windows() const;
    // The first screen row holding text, or -1.
    int rowWith(const std::string& text) const;
    // The texts of a list box's collection.
    static std::vector<std::string> items(TListBox* list);
    // Runs pump() and answers the next modal box by its button command,
    // recording the box's message row text.
    std::string answerBox(ushort command);
    // The text of the modal box in front, its rows joined with blanks; "" without one.
    std::string boxText() const;
    std::string path(const std::string& name) const { return dir + "/" + name; }

    std::string dir;
    THeadless screen{132, 43};
    ConsoleApplication* app = nullptr;

private:
    std::string previous;
};

// Fields as name, type word, length, decimals.
using Fields = std::vector<std::vector<std::string>>;

// A new table-structure dialog in front, the schema columns set to fields
// and the table name typed in.
ConsoleApplication::VN_dBaseNewFile* structureFor(THeadless& screen, const Fields& fields,
                                                  const std::string& tableName);

template <class T>
T* frontWindow() {
    return dynamic_cast<T*>(TProgram::deskTop->current);
}

} // namespace vintor::test
