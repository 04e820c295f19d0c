// The table-structure dialog: its controls, the checks of adding and
// deleting fields, its keys and help.
#include <cstring>

#include <tui/tv.h>

#include "desktop/commands.h"
#include "fixture.h"
#include "shared/exceptions.h"
#include "table_structure_dialog.h"
#include "workspace/workspace_globals.h"

namespace vintor::test {
namespace {

using Structure = ConsoleApplication::VN_dBaseNewFile;

class StructureTest : public WorkspaceTest {
protected:
    Structure* open(const std::string& fileName = "", int mode = 1) {
        openTableStructureDialog(fileName, mode);
        screen.pump();
        return frontWindow<Structure>();
    }
    static void set(TInputLine* input, const std::string& text) {
        char data[Structure::textSize] = {};
        strnzcpy(data, text.c_str(), sizeof data);
        input->setData(data);
    }
    void fill(Structure* d, const std::string& name, const std::string& type, const std::string& length,
              const std::string& decimals) {
        set(d->fieldNameInput, name);
        set(d->fieldTypeInput, type);
        set(d->fieldLengthInput, length);
        set(d->fieldDecimalsInput, decimals);
    }
    // The four schema columns, field by field.
    static std::vector<std::vector<std::string>> schema() {
        std::vector<std::vector<std::string>> fields;
        for (size_t i = 0; i < schemaFieldNames.size(); ++i)
            fields.push_back({schemaFieldNames[i], schemaFieldTypes[i], schemaFieldLengths[i], schemaFieldDecimals[i]});
        return fields;
    }
    // The four lists, field by field.
    static std::vector<std::vector<std::string>> shown(Structure* d) {
        std::vector<std::vector<std::string>> columns;
        for (TListBox* list : d->structureLists)
            columns.push_back(items(list));
        std::vector<std::vector<std::string>> fields(columns[0].size());
        for (auto& column : columns)
            for (size_t i = 0; i < column.size() && i < fields.size(); ++i)
                fields[i].push_back(column[i]);
        return fields;
    }
    // The text of the exception, or of the box the command showed.
    std::string outcome(Structure* d, void (Structure::*command)(), ushort answer = cmOK) {
        lastBox.clear();
        screen.then([this, answer] {
            lastBox = boxText();
            screen.command(answer);
        });
        std::string result;
        try {
            (d->*command)();
        } catch (const VN_Exception_DataBaseWarning& e) {
            result = "warning " + e.message;
        }
        screen.pump();   // runs the answer even when no box came
        return result.empty() ? lastBox : result;
    }

    std::string lastBox;
};

TEST_F(StructureTest, AddChecksItsInputsInOrderAndKeepsTheSchemaOnFailure) {
    Structure* d = open();
    ASSERT_NE(d, nullptr);
    fill(d, "  NAME ", " Char ", " 20 ", " 0 ");
    EXPECT_EQ(outcome(d, &Structure::addField), "");
    const std::vector<std::vector<std::string>> first = {{"NAME", "Char", "20", "0"}};
    ASSERT_EQ(schema(), first);
    EXPECT_EQ(shown(d), first);

    struct Case {
        const char* name;
        const char* type;
        const char* length;
        const char* decimals;
        std::string outcome;
    };
    const Case cases[] = {
        {.name = "", .type = "", .length = "", .decimals = "", .outcome = messageText(68)},
        {.name = "  ", .type = "char", .length = "1", .decimals = "0", .outcome = messageText(68)},
        {.name = "X", .type = "", .length = "1", .decimals = "0", .outcome = messageText(69)},
        {.name = "X", .type = "char", .length = " ", .decimals = "0", .outcome = messageText(70)},
        {.name = "X", .type = "char", .length = "1", .decimals = "", .outcome = messageText(71)},
        {.name = "NAME", .type = "char", .length = "1", .decimals = "0", .outcome = "warning " + messageText(66)},
        {.name = " NAME  ", .type = "date", .length = "8", .decimals = "0", .outcome = "warning " + messageText(66)},
        // Names dBASE IV cannot hold are asked for again.
        {.name = "a b", .type = "char", .length = "1", .decimals = "0", .outcome = messageText(68)},
        {.name = "1st", .type = "char", .length = "1", .decimals = "0", .outcome = messageText(68)},
        {.name = "x-y.z", .type = "char", .length = "1", .decimals = "0", .outcome = messageText(68)},
        {.name = "_x", .type = "char", .length = "1", .decimals = "0", .outcome = messageText(68)},
        // A letter beyond ASCII.
        {.name = "\x8E", .type = "char", .length = "1", .decimals = "0", .outcome = messageText(68)},
        {.name = "a b", .type = "integer", .length = "1", .decimals = "0", .outcome = messageText(68)},
        {.name = "X", .type = "integer", .length = "1", .decimals = "0", .outcome = "warning " + messageText(72)},
        {.name = "X", .type = "text", .length = "1", .decimals = "0", .outcome = "warning " + messageText(72)},
    };
    for (const Case& c : cases) {
        fill(d, c.name, c.type, c.length, c.decimals);
        EXPECT_EQ(outcome(d, &Structure::addField), c.outcome) << c.name << "/" << c.type;
        EXPECT_EQ(schema(), first);
    }

    // Any non-empty length and decimals pass; the type keeps its capitals.
    fill(d, "wert", "NUMERIC", "abc", "x");
    EXPECT_EQ(outcome(d, &Structure::addField), "");
    EXPECT_EQ(shown(d), (std::vector<std::vector<std::string>>{{"NAME", "Char", "20", "0"},
                                                               {"wert", "NUMERIC", "abc", "x"}}));

    // Only the ten characters the file stores must be a dBASE IV name.
    fill(d, "Z_9", "char", "1", "0");
    EXPECT_EQ(outcome(d, &Structure::addField), "");
    fill(d, "ABCDEFGHIJ-K", "char", "1", "0");
    EXPECT_EQ(outcome(d, &Structure::addField), "");
    EXPECT_EQ(schema().size(), 4u);

    // A schema with an empty name is refused as a whole.
    schemaFieldNames[0].clear();
    fill(d, "Z", "memo", "10", "0");
    EXPECT_EQ(outcome(d, &Structure::addField), "warning " + messageText(92));
}

// The table file keeps the first 10 characters of a name, and its readers
// compare names without regard to the case of ASCII letters: a name that
// would be stored like one already in the schema is the same field.
TEST_F(StructureTest, AddComparesNamesAsTheTableFileStoresThem) {
    Structure* d = open();
    ASSERT_NE(d, nullptr);
    struct Case {
        const char* existing;
        const char* added;
        bool refused;
    };
    const Case cases[] = {
        {.existing = "VERYLONGFIELDNAME123", .added = "VERYLONGFIELDNAME456", .refused = true},
        {.existing = "KUNDENNUMM", .added = "KUNDENNUMMER", .refused = true},
        {.existing = "g", .added = "G", .refused = true},
        {.existing = "Betrag", .added = "bETRAG", .refused = true},
        {.existing = "VERYLONGFIELDNAME123", .added = "VERYLONGFI", .refused = true},
        {.existing = "NAME1", .added = "NAME2", .refused = false},
        {.existing = "KUNDENNUM", .added = "KUNDENNUMM", .refused = false},    // nine characters against ten
        {.existing = "NAME_1", .added = "name_1", .refused = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.existing) + " / " + c.added);
        schemaFieldNames = {c.existing};
        schemaFieldTypes = {"char"};
        schemaFieldLengths = {"1"};
        schemaFieldDecimals = {"0"};
        fill(d, c.added, "char", "1", "0");
        EXPECT_EQ(outcome(d, &Structure::addField), c.refused ? "warning " + messageText(66) : "");
        EXPECT_EQ(schemaFieldNames.size(), c.refused ? 1u : 2u);
    }
}

TEST_F(StructureTest, DeleteAsksAndRemovesTheFieldFromEveryColumn) {
    Structure* d = open();
    // Nothing listed: refused before any question.
    EXPECT_EQ(outcome(d, &Structure::deleteField), "warning " + messageText(82));

    const char* const fields[][4] = {{"A", "char", "1", "0"}, {"B", "numeric", "8", "2"}, {"C", "date", "8", "0"}};
    for (const auto& f : fields) {
        fill(d, f[0], f[1], f[2], f[3]);
        d->addField();
    }
    d->structureLists[0]->focusItem(1);
    EXPECT_EQ(outcome(d, &Structure::deleteField, cmNo), messageText(90));
    EXPECT_EQ(schema().size(), 3u);

    EXPECT_EQ(outcome(d, &Structure::deleteField, cmYes), messageText(90));
    const std::vector<std::vector<std::string>> left = {{"A", "char", "1", "0"}, {"C", "date", "8", "0"}};
    EXPECT_EQ(schema(), left);
    EXPECT_EQ(shown(d), left);
    EXPECT_STREQ(d->selectedText, "B");

    // A stale list: the focused name is no longer in the schema.
    d->structureLists[0]->focusItem(1);
    schemaFieldNames[1] = "D";
    std::string notFound;
    screen.then([&] { screen.command(cmYes); });
    screen.then([&] {
        notFound = boxText();
        screen.command(cmOK);
    });
    d->deleteField();
    screen.pump();
    EXPECT_EQ(notFound, messageText(94));
    EXPECT_EQ(schema().size(), 2u);
}

TEST_F(StructureTest, ModifyModeShowsTheSchemaAndNewModeDoesNot) {
    schemaFieldNames = {"NAME", "BETRAG"};
    schemaFieldTypes = {"char", "numeric"};
    schemaFieldLengths = {"20", "8"};
    schemaFieldDecimals = {"0", "0"};
    Structure* modify = open("kunden.dbf", -1);
    EXPECT_EQ(shown(modify), (std::vector<std::vector<std::string>>{{"NAME", "char", "20", "0"},
                                                                    {"BETRAG", "numeric", "8", "0"}}));
    EXPECT_EQ(inputText(modify->fileNameInput), "kunden.dbf");

    Structure* fresh = open();
    EXPECT_TRUE(shown(fresh).empty());
    // The first add lists the fields already in the schema with the new one.
    fill(fresh, "GEBURT", "date", "8", "0");
    fresh->addField();
    EXPECT_EQ(shown(fresh).size(), 3u);
}

TEST_F(StructureTest, EnterCopiesTheFocusedItemAndPressesNoButton) {
    Structure* d = open();
    fill(d, "NAME", "char", "20", "0");
    // The focus on an empty list: Enter copies an empty text and adds nothing.
    d->structureLists[1]->select();
    std::strcpy(d->selectedText, "stale");
    screen.key(kbEnter);
    screen.pump();
    EXPECT_STREQ(d->selectedText, "");
    EXPECT_TRUE(schemaFieldNames.empty());

    d->addField();
    d->structureLists[2]->select();
    screen.key(kbEnter);
    screen.pump();
    EXPECT_STREQ(d->selectedText, "20");

    // Esc closes at once; the schema stays for the next dialog.
    screen.key(kbEsc);
    screen.pump();
    EXPECT_EQ(frontWindow<Structure>(), nullptr);
    EXPECT_EQ(schemaFieldNames, std::vector<std::string>{"NAME"});
}

TEST_F(StructureTest, HelpContextsFollowTheFocusedListAndTheLanguage) {
    struct Case {
        unsigned language, k;
        unsigned short context;
    };
    const Case cases[] = {{1, 1, 86}, {1, 4, 89}, {1, 5, 85}, {2, 1, 98}, {2, 4, 101},
                          {2, 5, 97}, {0, 5, 0},  {3, 1, 0},  {1, 6, 0},  {1, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(tableStructureHelpContext(c.language, c.k), c.context) << c.language << "/" << c.k;

    Structure* d = open();
    EXPECT_EQ(d->focusedList(), 0u);
    screen.command(cmShowHelp);
    screen.pump();
    EXPECT_NE(frontWindow<THelpWindow>(), nullptr);
}

} // namespace
} // namespace vintor::test
