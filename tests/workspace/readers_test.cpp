// Tables created from the schema columns, as two independent readers see
// them: python3-dbfread and python3-dbf, run with Debian's own interpreter.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fixture.h"
#include "table_files.h"
#include "table_structure_dialog.h"

namespace vintor::test {
namespace {

const char* const python = "/usr/bin/python3";

std::pair<std::string, int> readBack(const std::string& reader, const std::string& file) {
    const std::string script = std::string(VINTOR_SOURCE_DIR) + "/tests/support/python/dbf_readback.py";
    const std::string command = std::string(python) + " '" + script + "' --fields " + reader + " '" + file + "' 2>&1";
    std::FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        return {"popen failed", -1};
    std::string out;
    std::array<char, 512> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p))
        out.append(buf.data(), n);
    return {out, ::pclose(p)};
}

class ReadersTest : public WorkspaceTest {};

TEST_F(ReadersTest, ReadTheFieldsThatTheDialogDefined) {
    if (!std::filesystem::exists(python) || readBack("check", "-").second != 0)
        GTEST_SKIP() << "python3-dbfread or python3-dbf not installed";

    writeTable(*structureFor(screen,
                             {{"NAME", "char", "20", "0"}, {"BETRAG", "Numeric", "8", "2"}, {"GEBURT", "date", "8", "0"}},
                             "kunden"));
    writeTable(*structureFor(screen,
                             {{"TITEL", "CHAR", "40", "0"}, {"AKTIV", "logical", "1", "0"}, {"NOTIZ", "memo", "10", "0"}},
                             "Notizen.dbf"));
    // The bounds of every type, a name cut to its stored 10 characters, a
    // lower-case name and a date length the library settles.
    writeTable(*structureFor(screen,
                             {{"A", "char", "1", "0"}, {"B", "Char", "254", "0"}, {"C", "numeric", "1", "0"},
                              {"D", "NUMERIC", "19", "19"}, {"E", "logical", "1", "0"}, {"klein", "date", "0", "0"},
                              {"VERYLONGFIELDNAME", "char", "5", "0"}},
                             "grenzen"));
    // A table read back and created again from the modify-mode dialog.
    readTableFields("kunden");
    screen.then([this] { screen.command(cmYes); });   // replace the table
    writeTable(*frontWindow<ConsoleApplication::VN_dBaseNewFile>());
    screen.pump();

    const std::string plainFields = "NAME C 20 0\nBETRAG N 8 2\nGEBURT D 8 0\n";
    const std::string boundFields =
        "A C 1 0\nB C 254 0\nC N 1 0\nD N 19 19\nE L 1 0\nklein D 8 0\nVERYLONGFI C 5 0\n";
    // python3-dbf reads no dBASE IV memo table at all (version 0x8B), so
    // the memo table is read by dbfread alone.
    const std::pair<std::string, std::string> cases[][2] = {
        {{"dbfread", path("kunden.DBF")}, {"0x3 - ", plainFields}},
        {{"dbf", path("kunden.DBF")}, {"", "name C 20 0\nbetrag N 8 2\ngeburt D 8 0\n"}},
        {{"dbfread", path("Notizen.dbf")}, {"0x8b Notizen.dbt ", "TITEL C 40 0\nAKTIV L 1 0\nNOTIZ M 10 0\n"}},
        {{"dbfread", path("grenzen.DBF")}, {"0x3 - ", boundFields}},
        {{"dbf", path("grenzen.DBF")},
         {"", "a C 1 0\nb C 254 0\nc N 1 0\nd N 19 19\ne L 1 0\nklein D 8 0\nverylongfi C 5 0\n"}},
    };
    for (const auto& c : cases) {
        const auto [out, status] = readBack(c[0].first, c[0].second);
        EXPECT_EQ(status, 0) << out;
        EXPECT_EQ(out, c[1].first.empty() ? c[1].second : c[1].first + "\n" + c[1].second) << c[0].first;
    }
}

// The files of the edge cases: twin tables after one was re-created, the
// limits of dBASE IV, a name read back without its suffix and re-created,
// and a memo file whose header holds the name cut at a whole character.
TEST_F(ReadersTest, ReadTheTablesAtTheEdges) {
    if (!std::filesystem::exists(python) || readBack("check", "-").second != 0)
        GTEST_SKIP() << "python3-dbfread or python3-dbf not installed";

    const auto answerYes = [this] { screen.then([this] { screen.command(cmYes); }); };
    // x.dbf with its memo and index files, then x.DBF beside it, re-created.
    writeTable(*structureFor(screen, {{"NOTIZ", "memo", "10", "0"}}, "x.dbf"));
    std::ofstream(path("x.mdx")) << "index";
    std::filesystem::rename(path("x.dbf"), path("hidden.dbf"));
    writeTable(*structureFor(screen, {{"A", "char", "1", "0"}}, "x"));
    std::filesystem::rename(path("hidden.dbf"), path("x.dbf"));
    auto* again = structureFor(screen, {{"NAME", "char", "20", "0"}}, "x");
    answerYes();
    writeTable(*again);
    screen.pump();

    Fields many, wide;
    std::string manyLines, manyLower;
    for (int i = 1; i <= 255; ++i) {
        const std::string name = "F" + std::to_string(i);
        many.push_back({name, "char", "1", "0"});
        manyLines += name + " C 1 0\n";
        manyLower += "f" + std::to_string(i) + " C 1 0\n";
    }
    writeTable(*structureFor(screen, many, "breit"));
    for (int i = 1; i <= 15; ++i)
        wide.push_back({"W" + std::to_string(i), "char", "254", "0"});
    wide.push_back({"REST", "char", "189", "0"});   // 4,000 bytes a record
    writeTable(*structureFor(screen, wide, "lang"));

    const std::string longName = std::string(59, 'n') + "T";
    writeTable(*structureFor(screen, {{"NAME", "char", "20", "0"}}, longName));
    readTableFields(longName);
    answerYes();
    writeTable(*frontWindow<ConsoleApplication::VN_dBaseNewFile>());
    screen.pump();

    writeTable(*structureFor(screen, {{"NOTIZ", "memo", "10", "0"}}, "Tabelle\x84"));   // Tabelleä

    // dbfread finds a file without regard to letter case, so each twin is
    // read on its own, from a copy.
    std::filesystem::create_directories(path("lower"));
    std::filesystem::create_directories(path("upper"));
    for (const char* name : {"x.dbf", "x.dbt"})
        std::filesystem::copy_file(path(name), path("lower/" + std::string(name)));
    std::filesystem::copy_file(path("x.DBF"), path("upper/x.DBF"));
    EXPECT_FALSE(std::filesystem::exists(path("x.DBT")));

    std::string wideLines;
    for (int i = 1; i <= 15; ++i)
        wideLines += "W" + std::to_string(i) + " C 254 0\n";
    wideLines += "REST C 189 0\n";
    const std::pair<std::string, std::string> cases[][2] = {
        {{"dbfread", path("upper/x.DBF")}, {"0x3 - ", "NAME C 20 0\n"}},
        {{"dbf", path("upper/x.DBF")}, {"", "name C 20 0\n"}},
        {{"dbfread", path("lower/x.dbf")}, {"0x8b x.dbt ", "NOTIZ M 10 0\n"}},
        {{"dbfread", path("breit.DBF")}, {"0x3 - ", manyLines}},
        {{"dbf", path("breit.DBF")}, {"", manyLower}},
        {{"dbfread", path("lang.DBF")}, {"0x3 - ", wideLines}},
        {{"dbfread", path(longName + ".DBF")}, {"0x3 - ", "NAME C 20 0\n"}},
        {{"dbf", path(longName + ".DBF")}, {"", "name C 20 0\n"}},
        {{"dbfread", path("Tabelle\xC3\xA4.DBF")}, {"0x8b Tabelle\xC3\xA4.DBT ", "NOTIZ M 10 0\n"}},
    };
    for (const auto& c : cases) {
        const auto [out, status] = readBack(c[0].first, c[0].second);
        EXPECT_EQ(status, 0) << out;
        EXPECT_EQ(out, c[1].first.empty() ? c[1].second : c[1].first + "\n" + c[1].second) << c[0].second;
    }
    EXPECT_EQ(readFile(path("x.mdx")), "index");
    const std::string memo = readFile(path("Tabelle\xC3\xA4.DBT"));
    ASSERT_GE(memo.size(), 16u);
    EXPECT_EQ(memo.substr(8, 8), "Tabelle ");
}

} // namespace
} // namespace vintor::test
