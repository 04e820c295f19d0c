// The created files as two independent readers see them: python3-dbfread
// and python3-dbf, run with Debian's own interpreter.
#include <gtest/gtest.h>

#include <array>

#include "support.h"

namespace vintor::test {
namespace {

// A fixed interpreter path; readersAvailable requires it to exist before any script is run.
const char* const kPython = "/usr/bin/python3";

std::string script() {
  // VINTOR_SOURCE_DIR, when set, takes precedence over the path compiled in as
  // XBASE_READBACK_SCRIPT.
  const char* source = std::getenv("VINTOR_SOURCE_DIR");
  return source ? std::string(source) + "/tests/support/python/dbf_readback.py" : std::string(XBASE_READBACK_SCRIPT);
}

// Output and exit status of the reader script.
std::pair<std::string, int> run(const std::string& args) {
  // The caller quotes its own arguments; stderr is merged into the output so a script failure
  // shows up in the EXPECT message.
  const std::string command = std::string(kPython) + " '" + script() + "' " + args + " 2>&1";
  std::FILE* p = ::popen(command.c_str(), "r");
  if (!p) return {"popen failed", -1};
  std::string out;
  std::array<char, 512> buf;
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  // pclose returns the wait status, which is 0 only when the script exited with 0.
  return {out, ::pclose(p)};
}

bool readersAvailable() {
  // The "check" run must succeed too, so a script present without its Python modules still leads
  // to a skip.
  return !script().empty() && exists(kPython) && exists(script()) && run("check").second == 0;
}

TEST(IndependentReaders, ReadTheCreatedFieldLists) {
  if (!readersAvailable()) GTEST_SKIP() << "python3-dbfread or python3-dbf not installed";
  ScratchDirectory dir{"xbase"};
  ASSERT_EQ(createTable(dir.path(), "plain", plainFields()), 0);
  ASSERT_EQ(createTable(dir.path(), "kunden", kundenFields()), 0);
  // A name that already ends in lower-case ".dbf": the expected memo name below is lower.dbt,
  // while "kunden" gets kunden.DBT.
  ASSERT_EQ(createTable(dir.path(), "lower.dbf", kundenFields()), 0);
  ASSERT_EQ(createTable(dir.path(), "mixed",
                        {{"TEXT", 'C', 254, 0}, {"WIDE", 'N', 19, 4}, {"RATE", 'F', 10, 3}, {"AKTIV", 'L', 1, 0}}),
            0);
  const std::string kundenFieldLines = "NAME C 20 0\nBETRAG N 8 2\nGEBURT D 8 0\nAKTIV L 1 0\nNOTIZ M 10 0\n";

  struct Case {
    const char* reader;
    const char* file;
    std::string expected;
  };
  // dbfread's first line holds the version byte (0x8b once a memo field exists), header length and
  // record length, e.g. plain: 32 + 3*32 + 1 = 129 and 1 + 20 + 8 + 8 = 37; dbf reports names in
  // lower case.
  const Case cases[] = {
      {"dbfread", "plain.DBF", "0x3 0 129 37 -\nNAME C 20 0\nBETRAG N 8 2\nGEBURT D 8 0\n"},
      {"dbf", "plain.DBF", "name C 20 0\nbetrag N 8 2\ngeburt D 8 0\n0\n"},
      {"dbfread", "kunden.DBF", "0x8b 0 193 48 kunden.DBT\n" + kundenFieldLines},
      {"dbfread", "lower.dbf", "0x8b 0 193 48 lower.dbt\n" + kundenFieldLines},
      {"dbfread", "mixed.DBF", "0x3 0 161 285 -\nTEXT C 254 0\nWIDE N 19 4\nRATE F 10 3\nAKTIV L 1 0\n"},
      {"dbf", "mixed.DBF", "text C 254 0\nwide N 19 4\nrate F 10 3\naktiv L 1 0\n0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.reader) + " " + c.file);
    // The file path is wrapped in single quotes so the shell passes it as one argument.
    const auto [out, status] = run(std::string(c.reader) + " '" + (dir / c.file).string() + "'");
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, c.expected);
  }
}

} // namespace
} // namespace vintor::test
