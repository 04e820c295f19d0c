#pragma once
// The desktop on a 132x43 headless screen (see testsupport/desktop_fixture.h),
// started with the scratch directory as the program's (data) directory, and
// what the workspace's tests do with its dialogs.
#include <string>
#include <vector>

#include <testsupport/desktop_fixture.h>
#include <testsupport/desktop_views.h>
#include <testsupport/files.h>
#include <testsupport/screen_text.h>

namespace vintor::test {

class WorkspaceTest : public HeadlessDesktopTest {
protected:
    WorkspaceTest();
    ~WorkspaceTest() override;

    // Opens a catalog the way the new-project dialog does.
    ConsoleApplication::VN_dBaseCatalog* openCatalog();
    // The texts of a list box's collection.
    static std::vector<std::string> items(TListBox* list);
    // Runs pump() and answers the next modal box by its button command,
    // recording the box's message row text.
    std::string answerBox(ushort command);
    // The text of the modal box in front, its rows joined with blanks; "" without one.
    std::string boxText() const;
    // A name in the program's directory.
    std::string path(const std::string& name) const { return (scratch / name).string(); }
};

// Fields as name, type word, length, decimals.
using Fields = std::vector<std::vector<std::string>>;

// A new table-structure dialog in front, the schema columns set to fields
// and the table name typed in.
ConsoleApplication::VN_dBaseNewFile* structureFor(THeadless& screen, const Fields& fields,
                                                  const std::string& tableName);

} // namespace vintor::test
