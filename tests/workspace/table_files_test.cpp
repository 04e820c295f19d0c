// Table files: creating tables from the schema columns, reading them back,
// the questions on the way and the panel refresh.
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <tui/tv.h>
#include <xbase/xbase.h>

#include "desktop/app_globals.h"
#include "fixture.h"
#include "shared/exceptions.h"
#include "lb_collection.h"
#include "table_files.h"
#include "table_structure_dialog.h"
#include "workspace/workspace_globals.h"

namespace vintor::test {
namespace {

using Structure = ConsoleApplication::VN_dBaseNewFile;

const Fields kundenFields = {{"NAME", "char", "20", "0"}, {"BETRAG", "numeric", "8", "2"}, {"GEBURT", "date", "8", "0"}};

// `count` char fields F1, F2, ... of the length `length`.
Fields manyFields(int count, const std::string& length) {
    Fields fields;
    for (int i = 1; i <= count; ++i)
        fields.push_back({"F" + std::to_string(i), "char", length, "0"});
    return fields;
}

// Char fields whose record, with its deletion flag, has `bytes` bytes.
Fields wideFields(int bytes) {
    Fields fields = manyFields((bytes - 1) / 254, "254");
    fields.push_back({"REST", "char", std::to_string((bytes - 1) % 254), "0"});
    return fields;
}

class TableFilesTest : public WorkspaceTest {
protected:
    static Fields schema() {
        Fields fields;
        for (size_t i = 0; i < schemaFieldNames.size(); ++i)
            fields.push_back({schemaFieldNames[i], schemaFieldTypes[i], schemaFieldLengths[i], schemaFieldDecimals[i]});
        return fields;
    }
    // Runs writeTable, answering its questions in order; returns the
    // questions' texts.
    std::vector<std::string> create(Structure* d, std::vector<ushort> answers = {}) {
        std::vector<std::string> asked;
        for (ushort answer : answers)
            screen.then([this, answer, &asked] {
                asked.push_back(boxText());
                screen.command(answer);
            });
        writeTable(*d);
        screen.pump();
        return asked;
    }
};

TEST_F(TableFilesTest, CreatesTheTableListsItAndReadsItBack) {
    openCatalog();
    Structure* d = structureFor(screen, kundenFields, "  kunden ");
    EXPECT_TRUE(create(d).empty());

    EXPECT_TRUE(std::filesystem::exists(path("kunden.DBF")));
    EXPECT_EQ(tableFileName, "kunden");
    EXPECT_EQ(d->createdTables, std::vector<std::string>{"kunden"});
    EXPECT_EQ(items(catalogLists[0]), std::vector<std::string>{"kunden"});
    EXPECT_EQ(catalogLists[0]->list(), catalogItems[0]);
    ASSERT_NE(currentTable, nullptr);
    EXPECT_TRUE(currentTable->IsOpen());

    // Enter on the entry in the catalog's first panel.
    auto* catalog = dynamic_cast<TGroup*>(catalogLists[0]->owner);
    catalog->select();
    catalogLists[0]->select();
    screen.key(kbEnter);
    screen.pump();
    EXPECT_EQ(schema(), kundenFields);   // the decimals as stored
    auto* modify = frontWindow<Structure>();
    ASSERT_NE(modify, nullptr);
    EXPECT_NE(modify, d);
    EXPECT_EQ(modify->mode, -1);
    EXPECT_EQ(inputText(modify->fileNameInput), "kunden.dbf");
    EXPECT_EQ(items(modify->structureLists[0]), (std::vector<std::string>{"NAME", "BETRAG", "GEBURT"}));
    EXPECT_FALSE(currentTable->IsOpen());
}

TEST_F(TableFilesTest, SchemaRecordsFollowTheTypeWordsAndTheTextRules) {
    Structure* d = structureFor(screen,
                                {{"KUNDENNUMMER", "Char", "12abc", "x"}, {"NOTIZ", "MEMO", "3", "0"},
                                 {"AKTIV", "Logical", "1", "0"}, {"BETRAG", "NUMERIC", " 9", "2"}},
                                "felder");
    create(d);
    // Read back through the library: the name cut to 10, the letters, atoi.
    xb::xbDbf4 table(xbaseContext);
    ASSERT_EQ(table.Open(xb::xbString(path("felder.DBF")), xb::xbString("check")), 0);
    ASSERT_EQ(table.GetFieldCnt(), 4);
    const std::tuple<const char*, char, int, int> expected[] = {
        {"KUNDENNUMM", 'C', 12, 0}, {"NOTIZ", 'M', 10, 0}, {"AKTIV", 'L', 1, 0}, {"BETRAG", 'N', 9, 2}};
    for (int i = 0; i < 4; ++i) {
        xb::xbString name;
        char type = 0;
        xb::xbInt16 length = 0, decimals = 0;
        table.GetFieldName(i, name);
        table.GetFieldType(i, type);
        table.GetFieldLen(i, length);
        table.GetFieldDecimal(i, decimals);
        EXPECT_EQ(std::make_tuple(std::string(name.Str()), type, int(length), int(decimals)),
                  std::make_tuple(std::string(std::get<0>(expected[i])), std::get<1>(expected[i]),
                                  std::get<2>(expected[i]), std::get<3>(expected[i])));
    }
    EXPECT_TRUE(std::filesystem::exists(path("felder.DBT")));
}

TEST_F(TableFilesTest, AsksBeforeReplacingAFileAndBeforeListingANameTwice) {
    Structure* d = structureFor(screen, kundenFields, "KUNDEN.DBF");
    create(d);
    const std::string original = readFile(path("KUNDEN.DBF"));
    xb::xbDbf4* table = currentTable;

    // The same file under another case: question 89; No changes nothing.
    char name[Structure::textSize] = "kunden.dbf";
    d->fileNameInput->setData(name);
    schemaFieldLengths[0] = "30";
    EXPECT_EQ(create(d, {cmNo}), std::vector<std::string>{messageText(89)});
    EXPECT_EQ(readFile(path("KUNDEN.DBF")), original);
    EXPECT_EQ(currentTable, table);
    EXPECT_EQ(d->createdTables, std::vector<std::string>{"KUNDEN"});

    // Yes replaces it; the listed name differs in case, so no second question.
    EXPECT_EQ(create(d, {cmYes}), std::vector<std::string>{messageText(89)});
    EXPECT_NE(readFile(path("KUNDEN.DBF")), original);
    EXPECT_EQ(d->createdTables, (std::vector<std::string>{"KUNDEN", "kunden"}));

    // Again under the same name: 89, then 93; Yes to 93 leaves the list.
    EXPECT_EQ(create(d, {cmYes, cmYes}), (std::vector<std::string>{messageText(89), messageText(93)}));
    EXPECT_EQ(d->createdTables.size(), 2u);
    EXPECT_EQ(create(d, {cmYes, cmNo}), (std::vector<std::string>{messageText(89), messageText(93)}));
    EXPECT_EQ(d->createdTables, (std::vector<std::string>{"KUNDEN", "kunden", "kunden"}));
    // One file all along, whatever the case the name was typed in.
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
        tables += entry.path().extension().string().size() == 4 && entry.path().stem() == "KUNDEN";
    EXPECT_EQ(tables, 1);
}

TEST_F(TableFilesTest, FailuresAreWarningsAndLeaveTheListsAlone) {
    openCatalog();
    Structure* d = structureFor(screen, {}, "leer");
    struct Case {
        Fields fields;
        const char* name;
        unsigned message;
    };
    const Case cases[] = {
        {.fields = {}, .name = "leer", .message = 92},
        {.fields = kundenFields, .name = "   ", .message = 82},
        {.fields = {{"BETRAG", "numeric", "20", "0"}}, .name = "zahl", .message = 83},  // the library refuses N 20
        {.fields = {{"BETRAG", "numeric", "4", "5"}}, .name = "zahl", .message = 83},
        {.fields = {{"NAME", "char", "abc", "0"}}, .name = "zahl", .message = 83},  // atoi gives length 0
        // Names the file would store alike, as another writer's table read
        // back can bring them: the library refuses them.
        {.fields = {{"g", "char", "1", "0"}, {"G", "char", "1", "0"}}, .name = "zahl", .message = 83},
        {.fields = {{"VERYLONGFIELDNAME123", "char", "1", "0"}, {"VERYLONGFIELDNAME456", "char", "1", "0"}},
         .name = "zahl",
         .message = 83},
        // Names and sizes dBASE IV cannot hold, as such a table read back
        // brings them: 256 fields, a record of 4,001 bytes.
        {.fields = {{"a b", "char", "1", "0"}}, .name = "zahl", .message = 83},
        {.fields = {{"1st", "char", "1", "0"}}, .name = "zahl", .message = 83},
        {.fields = {{"x-y.z", "char", "1", "0"}}, .name = "zahl", .message = 83},
        {.fields = manyFields(256, "1"), .name = "zahl", .message = 83},
        {.fields = wideFields(4001), .name = "zahl", .message = 83},
    };
    for (const Case& c : cases) {
        d = structureFor(screen, c.fields, c.name);
        try {
            writeTable(*d);
            ADD_FAILURE() << c.name << ": no warning";
        } catch (const VN_Exception_DataBaseWarning& e) {
            EXPECT_EQ(e.message, messageText(c.message)) << c.name;
        }
        EXPECT_TRUE(d->createdTables.empty());
        EXPECT_EQ(items(catalogLists[0]), (std::vector<std::string>{"Hello", "World"}));
        EXPECT_EQ(frontWindow<Structure>(), d);   // the dialog stays for the correction
    }
    // The refused create came after the old table object went.
    ASSERT_NE(currentTable, nullptr);
    EXPECT_FALSE(currentTable->IsOpen());
}

TEST_F(TableFilesTest, TablesAtDbaseIvsLimitsAreWritten) {
    create(structureFor(screen, manyFields(255, "1"), "breit"));
    EXPECT_EQ(readFile(path("breit.DBF")).size(), 33u + 32u * 255u + 1u);   // and the end-of-file byte
    create(structureFor(screen, wideFields(4000), "lang"));
    const std::string header = readFile(path("lang.DBF"));
    ASSERT_GE(header.size(), 12u);
    EXPECT_EQ(static_cast<unsigned char>(header[10]) | (static_cast<unsigned char>(header[11]) << 8), 4000);
    EXPECT_EQ(header.back(), '\x1a');
}

TEST_F(TableFilesTest, ModifyModeRecreatesTheTableWithItsDecimals) {
    create(structureFor(screen, {{"BETRAG", "numeric", "8", "2"}, {"RATE", "numeric", "19", "19"}}, "zahlen"));
    readTableFields("zahlen");
    auto* modify = frontWindow<Structure>();
    ASSERT_NE(modify, nullptr);
    EXPECT_EQ(schema(), (Fields{{"BETRAG", "numeric", "8", "2"}, {"RATE", "numeric", "19", "19"}}));
    const std::string before = readFile(path("zahlen.DBF"));
    EXPECT_EQ(create(modify, {cmYes}), std::vector<std::string>{messageText(89)});
    // The same header but for the date bytes 1 to 3: the same fields.
    EXPECT_EQ(readFile(path("zahlen.DBF")).substr(4), before.substr(4));
}

// A damaged file whose middle field has the NUL byte as its type: written
// back, that letter would end the schema list and drop the field after it.
TEST_F(TableFilesTest, AFieldWithoutATypeLetterIsNotWrittenBack) {
    create(structureFor(screen, kundenFields, "kaputt"));
    std::string damaged = readFile(path("kaputt.DBF"));
    damaged[32 + 32 + 11] = '\0';   // BETRAG's type byte
    std::ofstream(path("kaputt.DBF"), std::ios::binary | std::ios::trunc) << damaged;

    readTableFields("kaputt");
    auto* modify = frontWindow<Structure>();
    ASSERT_NE(modify, nullptr);
    ASSERT_EQ(schemaFieldTypes.size(), 3u);
    xb::xbDbf4* table = currentTable;
    std::string asked;
    screen.then([this, &asked] {
        asked = boxText();
        screen.command(cmYes);
    });
    try {
        writeTable(*modify);
        ADD_FAILURE() << "no warning";
    } catch (const VN_Exception_DataBaseWarning& e) {
        EXPECT_EQ(e.message, messageText(83));
    }
    screen.pump();   // runs the answer, which finds no box
    EXPECT_EQ(asked, "");   // refused before the question to replace the table
    EXPECT_EQ(readFile(path("kaputt.DBF")), damaged);
    EXPECT_EQ(currentTable, table);
    EXPECT_TRUE(modify->createdTables.empty());
}

TEST_F(TableFilesTest, ReadBackOfAMissingTableEmptiesTheSchema) {
    schemaFieldNames = {"A"};
    schemaFieldTypes = {"char"};
    schemaFieldLengths = {"1"};
    schemaFieldDecimals = {"0"};
    const auto before = desktopWindows();
    try {
        readTableFields("Hello");
        ADD_FAILURE() << "no warning";
    } catch (const VN_Exception_DataBaseWarning& e) {
        EXPECT_EQ(e.message, messageText(95));
    }
    EXPECT_TRUE(schema().empty());
    EXPECT_EQ(currentTable, nullptr);
    EXPECT_EQ(desktopWindows(), before);
}

// A FIFO that no one writes in the place of Hello.dbf: nothing waits for a
// writer; it reads back as a missing table and cannot be created over.
TEST_F(TableFilesTest, AFifoInATablesPlaceIsNoTable) {
    ASSERT_EQ(::mkfifo(path("Hello.dbf").c_str(), 0666), 0);
    try {
        readTableFields("Hello");
        ADD_FAILURE() << "no warning";
    } catch (const VN_Exception_DataBaseWarning& e) {
        EXPECT_EQ(e.message, messageText(95));
    }
    Structure* d = structureFor(screen, kundenFields, "Hello");
    try {
        create(d);
        ADD_FAILURE() << "no warning";
    } catch (const VN_Exception_DataBaseWarning& e) {
        EXPECT_EQ(e.message, messageText(83));
    }
    EXPECT_TRUE(std::filesystem::is_fifo(path("Hello.dbf")));
    EXPECT_TRUE(d->createdTables.empty());
}

TEST_F(TableFilesTest, TheDataPathPlacesTheTableAndAnEmptyOneIsTheCurrentDirectory) {
    std::filesystem::create_directory(path("daten"));
    const std::pair<std::string, std::string> cases[] = {{path("daten"), "daten/bird.DBF"}, {"", "bird.DBF"}};
    for (const auto& [data, file] : cases) {
        dataPath = data;
        xbaseContext->SetDataDirectory(xb::xbString(data));
        Structure* d = structureFor(screen, kundenFields, "bird");
        create(d);
        EXPECT_TRUE(std::filesystem::exists(path(file))) << file;
        readTableFields("bird");
        EXPECT_EQ(schema().size(), 3u) << file;
        std::filesystem::remove(path(file));
    }
}

TEST_F(TableFilesTest, WithoutACatalogOnlyTheDialogsListChanges) {
    Structure* d = structureFor(screen, kundenFields, "kunden");
    LB_Collection* before = catalogItems[0];
    create(d);
    EXPECT_EQ(d->createdTables, std::vector<std::string>{"kunden"});
    EXPECT_EQ(catalogItems[0], before);
}

// The table name as typed (code page 437) names a UTF-8 file; the catalog
// lists the typed name, and the read-back finds the file again.
TEST_F(TableFilesTest, ATableNameFromTheScreenIsAUtf8FileName) {
    openCatalog();
    Structure* d = structureFor(screen, kundenFields, "Stra\xE1" "e");
    EXPECT_TRUE(create(d).empty());
    EXPECT_TRUE(std::filesystem::exists(path("Stra\xC3\x9F" "e.DBF")));
    EXPECT_FALSE(std::filesystem::exists(path("Stra\xE1" "e.DBF")));
    EXPECT_EQ(items(catalogLists[0]), std::vector<std::string>{"Stra\xE1" "e"});

    readTableFields("Stra\xE1" "e");
    EXPECT_EQ(schema().size(), 3u);
    auto* modify = frontWindow<Structure>();
    ASSERT_NE(modify, nullptr);
    EXPECT_EQ(inputText(modify->fileNameInput), "Stra\xE1" "e.dbf");

    // Asked again under the screen's name, the question finds that file.
    d = structureFor(screen, kundenFields, "stra\xE1" "e");
    EXPECT_EQ(create(d, {cmNo}), std::vector<std::string>{messageText(89)});
}

// Two spellings of one table on disk: the question, the create and the
// read-back all take the file the library writes.
TEST_F(TableFilesTest, OfTwoSpellingsOnDiskTheChecksAndTheCreateTakeTheSameFile) {
    const std::string other = "not a table";
    std::ofstream(path("twin.dbf")) << other;
    std::ofstream(path("twin.DBF")) << other;
    Structure* d = structureFor(screen, kundenFields, "twin");
    EXPECT_EQ(create(d, {cmYes}), std::vector<std::string>{messageText(89)});
    EXPECT_EQ(readFile(path("twin.dbf")), other);
    EXPECT_NE(readFile(path("twin.DBF")), other);
    readTableFields("twin");
    EXPECT_EQ(schema().size(), 3u);

    // Without the library's spelling, the one the checks ask for comes next.
    std::filesystem::remove(path("twin.DBF"));
    std::ofstream(path("twin.Dbf")) << other;
    d = structureFor(screen, kundenFields, "twin");
    EXPECT_EQ(create(d, {cmYes}), std::vector<std::string>{messageText(89)});
    EXPECT_NE(readFile(path("twin.dbf")), other);
    EXPECT_EQ(readFile(path("twin.Dbf")), other);
    EXPECT_FALSE(std::filesystem::exists(path("twin.DBF")));
    readTableFields("twin");
    EXPECT_EQ(schema().size(), 3u);
}

// Twin tables with their own memo and index files: replacing x.DBF (the
// file the table name x stands for) touches nothing of x.dbf.
TEST_F(TableFilesTest, ReCreatingATableRemovesOnlyItsOwnMemoAndIndexFiles) {
    create(structureFor(screen, {{"NOTIZ", "memo", "10", "0"}}, "x.dbf"));
    std::ofstream(path("x.mdx")) << "index";
    std::ofstream(path("x.inf")) << "info";
    std::filesystem::rename(path("x.dbf"), path("y.dbf"));   // x.DBF, a table without memo, beside it
    create(structureFor(screen, kundenFields, "x"));
    std::filesystem::rename(path("y.dbf"), path("x.dbf"));
    std::map<std::string, std::string> twin;
    for (const char* name : {"x.dbf", "x.dbt", "x.mdx", "x.inf"})
        twin[name] = readFile(path(name));

    for (const Fields& fields : {kundenFields, Fields{{"NOTIZ", "memo", "10", "0"}}}) {
        EXPECT_EQ(create(structureFor(screen, fields, "x"), {cmYes}), std::vector<std::string>{messageText(89)});
        for (const auto& [name, bytes] : twin)
            EXPECT_EQ(readFile(path(name)), bytes) << name;
        readTableFields("x");
        EXPECT_EQ(schema(), fields);
    }
    EXPECT_TRUE(std::filesystem::exists(path("x.DBT")));
    xb::xbDbf4 table(xbaseContext);
    EXPECT_EQ(table.Open(xb::xbString(path("x.dbf")), xb::xbString("twin")), 0) << "x.dbf still opens, with x.dbt";
}

// A memo file whose table is gone belongs to no table the create replaces
// (question 89 never asked about it): kept, and the create refused.
TEST_F(TableFilesTest, AMemoFileWithoutItsTableIsKept) {
    std::ofstream(path("T.DBT")) << "orphan";
    Structure* d = structureFor(screen, {{"NOTIZ", "memo", "10", "0"}}, "T");
    try {
        writeTable(*d);
        ADD_FAILURE() << "no warning";
    } catch (const VN_Exception_DataBaseWarning& e) {
        EXPECT_EQ(e.message, messageText(83));
    }
    EXPECT_EQ(readFile(path("T.DBT")), "orphan");
    EXPECT_FALSE(std::filesystem::exists(path("T.DBF")));
    // Without a memo field there is no conflict, and the orphan stays.
    EXPECT_TRUE(create(structureFor(screen, kundenFields, "T")).empty());
    EXPECT_EQ(readFile(path("T.DBT")), "orphan");
}

// A name of 60 to 63 characters does not fit into the name input with its
// suffix: it is read back without, and re-created as itself after question 89.
TEST_F(TableFilesTest, ALongTableNameIsReadBackSoThatItIsRecreatedAsItself) {
    for (std::size_t length : {59u, 60u, 63u}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 1, 'n') + "T";
        create(structureFor(screen, kundenFields, name));
        readTableFields(name);
        auto* modify = frontWindow<Structure>();
        ASSERT_NE(modify, nullptr);
        EXPECT_EQ(inputText(modify->fileNameInput), length + 4 <= 63 ? name + ".dbf" : name);
        EXPECT_EQ(create(modify, {cmYes}), std::vector<std::string>{messageText(89)});
        int tables = 0;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
            tables += entry.path().filename().string().rfind(name, 0) == 0;
        EXPECT_EQ(tables, 1);
        std::filesystem::remove(path(name + ".DBF"));
    }
}

// A table this user may not write, in a directory it may: Yes to question 89,
// then message 83, and the old table and memo file as they were. Run as
// another user when run as root, whose privileges pass over permissions.
TEST_F(TableFilesTest, AReCreateThatCannotWriteTheTableLeavesTheOldOneWhole) {
    create(structureFor(screen, kundenFields, "x"));
    create(structureFor(screen, {{"NOTIZ", "memo", "10", "0"}, {"NAME", "char", "5", "0"}}, "x"), {cmYes});
    std::filesystem::permissions(scratch.path(), std::filesystem::perms::all);
    std::filesystem::permissions(path("x.DBT"), std::filesystem::perms::all);
    std::filesystem::permissions(path("x.DBF"), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                    std::filesystem::perms::others_read);
    const std::set<std::string> entries = scratch.entries();
    const std::string table = readFile(path("x.DBF")), memo = readFile(path("x.DBT"));

    for (const Fields& fields : {kundenFields, Fields{{"NOTIZ", "memo", "10", "0"}}}) {
        const auto recreate = [&] {
            if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                std::_Exit(2);
            Structure* d = structureFor(screen, fields, "x");
            std::string outcome = "none";
            try {
                create(d, {cmYes});
            } catch (const VN_Exception_DataBaseWarning& e) {
                outcome = e.message == messageText(83) ? "83" : e.message;
            }
            std::fprintf(stderr, "%s", outcome.c_str());
            std::_Exit(0);
        };
        EXPECT_EXIT(recreate(), ::testing::ExitedWithCode(0), "^83$");
        EXPECT_EQ(scratch.entries(), entries);
        EXPECT_EQ(readFile(path("x.DBF")), table);
        EXPECT_EQ(readFile(path("x.DBT")), memo);
    }
}

} // namespace
} // namespace vintor::test
