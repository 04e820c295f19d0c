#include "fixture.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "desktop/my_memo_editor.h"
#include "desktop/clock_view.h"
#include "startup/globals.h"
#include "startup/messages.h"
#include "workspace/catalog_dialog.h"
#include "workspace/lb_collection.h"
#include "workspace/table_structure_dialog.h"
#include "workspace/workspace_globals.h"

namespace vintor::test {

namespace {

void put32(std::ofstream& out, std::uint32_t value) {
    const char bytes[4] = {char(value & 0xFF), char((value >> 8) & 0xFF), char((value >> 16) & 0xFF),
                           char((value >> 24) & 0xFF)};
    out.write(bytes, 4);
}

// A catalog file in the program's format: magic, a byte, the count, two
// tables of lengths, the texts each with a separator.
void writeCatalog(const std::string& fileName, const char* prefix) {
    std::vector<std::string> texts;
    for (std::uint32_t n = 0; n < messageCount; ++n)
        texts.push_back(prefix + std::to_string(n));
    std::ofstream out(fileName, std::ios::binary);
    put32(out, 0x0134B109);
    out.put(0);
    put32(out, std::uint32_t(texts.size()));
    for (int table = 0; table < 2; ++table)
        for (const std::string& t : texts)
            put32(out, std::uint32_t(t.size()));
    for (const std::string& t : texts) {
        out.write(t.data(), std::streamsize(t.size()));
        out.put(0);
    }
    if (!out)
        throw std::runtime_error("cannot write " + fileName);
}

} // namespace

std::string messageText(unsigned number) { return "E" + std::to_string(number); }

WorkspaceTest::WorkspaceTest() {
    namespace fs = std::filesystem;
    previous = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "vintor-workspace-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    fs::current_path(dir);
    writeCatalog("locale.eng", "E");
    writeCatalog("locale.deu", "D");
    const std::string help = std::string(VINTOR_RUN_DIR) + "/vintor64.hlp";
    if (fs::exists(help))
        fs::copy_file(help, "vintor64.hlp");
    uiLanguage = 1;
    helpLanguage = 1;
    app = new ConsoleApplication({dir + "/vintor64.exe"});
    screen.pump();
}

WorkspaceTest::~WorkspaceTest() {
    // The windows first, then the panel collections through their shut-down
    // pass (the application's own release deletes them without it, which
    // leaves their strings), then the application without its clock.
    for (TView* window : windows())
        TObject::destroy(window);
    for (LB_Collection*& items : catalogItems) {
        TObject::destroy(items);
        items = nullptr;
    }
    app->remove(app->clock);
    TObject::destroy(app);
    for (auto* column : {&schemaFieldNames, &schemaFieldTypes, &schemaFieldLengths, &schemaFieldDecimals})
        column->clear();
    currentEditor = nullptr;
    currentSourceFile.clear();
    defaultNewFileName.clear();
    newFileNameInput = nullptr;
    tableFileName.clear();
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
    std::filesystem::remove_all(dir, ignored);
}

ConsoleApplication::VN_dBaseCatalog* WorkspaceTest::openCatalog() {
    auto* catalog = new ConsoleApplication::VN_dBaseCatalog("C:\\");
    TProgram::deskTop->insert(TProgram::application->validView(catalog));
    screen.pump();
    return catalog;
}

std::vector<TView*> WorkspaceTest::windows() const {
    std::vector<TView*> views;
    TGroup* desk = TProgram::deskTop;
    TView* p = desk->first();
    do {
        if (p != desk->last)
            views.push_back(p);
        p = p->next;
    } while (p != desk->first());
    return views;
}

int WorkspaceTest::rowWith(const std::string& text) const {
    for (int y = 0; y < screen.height(); ++y)
        if (screen.row(y).find(text) != std::string::npos)
            return y;
    return -1;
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
