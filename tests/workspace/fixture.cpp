#include "fixture.h"

#include "desktop/my_memo_editor.h"
#include "workspace/catalog_dialog.h"
#include "lb_collection.h"
#include "table_structure_dialog.h"
#include "workspace/workspace_globals.h"

namespace vintor::test {

WorkspaceTest::WorkspaceTest() : HeadlessDesktopTest(132, 43) { start({path("vintor64.exe")}); }

WorkspaceTest::~WorkspaceTest() {
    // The windows first, then the application without its clock; its
    // release resets the workspace as the program's does. The editor
    // pointer is the desktop's and is not part of that state.
    for (TView* window : desktopWindows())
        TObject::destroy(window);
    stop();
    resetWorkspaceState();
    currentEditor = nullptr;
}

ConsoleApplication::VN_dBaseCatalog* WorkspaceTest::openCatalog() {
    auto* catalog = new ConsoleApplication::VN_dBaseCatalog("C:\\");
    TProgram::deskTop->insert(TProgram::application->validView(catalog));
    screen.pump();
    return catalog;
}

std::vector<std::string> WorkspaceTest::items(TListBox* list) {
    std::vector<std::string> texts;
    TCollection* c = list->list();
    for (ccIndex i = 0; c && i < c->getCount(); ++i)
        texts.emplace_back(static_cast<const char*>(c->at(i)));
    return texts;
}

std::string WorkspaceTest::answerBox(ushort command) {
    std::string shown;
    screen.then([this, command, &shown] { shown = boxText(); screen.command(command); });
    screen.pump();
    return shown;
}

std::string WorkspaceTest::boxText() const {
    // The text rows of a box lie between its border and its buttons.
    auto* box = dynamic_cast<TDialog*>(TProgram::application->current);
    if (!box)
        return {};
    std::string text;
    for (int y = 2; y < box->size.y - 3; ++y) {
        const TPoint at = box->makeGlobal(TPoint{3, y});
        std::string row = screen.text(at.x, at.y, box->size.x - 5);
        row.erase(row.find_last_not_of(' ') + 1);
        if (!row.empty())
            text += (text.empty() ? "" : " ") + row;
    }
    return text;
}

// A table-structure dialog with the schema columns set to fields and the
// table name typed in.
ConsoleApplication::VN_dBaseNewFile* structureFor(THeadless& screen, const Fields& fields, const std::string& tableName) {
    schemaFieldNames.clear();
    schemaFieldTypes.clear();
    schemaFieldLengths.clear();
    schemaFieldDecimals.clear();
    for (const auto& f : fields) {
        schemaFieldNames.push_back(f[0]);
        schemaFieldTypes.push_back(f[1]);
        schemaFieldLengths.push_back(f[2]);
        schemaFieldDecimals.push_back(f[3]);
    }
    openTableStructureDialog("", 1);
    screen.pump();
    auto* d = frontWindow<ConsoleApplication::VN_dBaseNewFile>();
    char name[ConsoleApplication::VN_dBaseNewFile::textSize] = {};
    strnzcpy(name, tableName.c_str(), sizeof name);
    d->fileNameInput->setData(name);
    return d;
}

} // namespace vintor::test
