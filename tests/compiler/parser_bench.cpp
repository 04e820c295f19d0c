// Scanner and parser throughput (bytes per second) on generated sources of
// several megabytes: one of statements among all comment forms, whose boxes
// are answered at once, and one of parenthesis comments only.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <testsupport/scratch_directory.h>
#include <tui/headless.h>
#include <tui/tv.h>

#include "source_parser.h"
#include "headless_app.h"
#include "shared/exceptions.h"

namespace {

namespace fs = std::filesystem;

using vintor::test::answerBoxes;
using vintor::test::BoxApp;

std::string statementSource(std::size_t bytes) {
    std::ostringstream text;
    for (int i = 0; text.tellp() < static_cast<std::streamoff>(bytes); ++i) {
        text << "(* parenthesis comment of the statement " << i << ", with a * and a ( inside *)\n"
             << "// a line comment that runs to the end of its line\n"
             << "/* a block comment\n   over two lines */\n";
        for (int k = 0; k < 8; ++k)
            text << "\t\t// padding comment line with words and digits 0123456789\n";
        text << ((i % 2) ? "NAMESPACE dbase\n" : "namespace pascal\n") << "  module Module_" << i
             << ((i % 16 == 0) ? " { brace }\n;\n\n" : " ;\n\n");
    }
    return text.str();
}

// Slash comments hand the character after them to the statement level, so a
// source of nothing but comments holds parenthesis comments only.
std::string commentSource(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) {
        text += "(* a parenthesis comment with **) and ( inside, closed here *)\n";
        text += "   \t (* one more\n      over two lines *)\n\n";
    }
    return text;
}

void parse(benchmark::State& state, const std::string& source) {
    for (auto _ : state) {
        vintor::SourceParser parser;
        state.PauseTiming();
        parser.source = source;
        parser.size = static_cast<std::int32_t>(source.size());
        state.ResumeTiming();
        try {
            parser.parseStatements();
        } catch (const vintor::VN_Exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        benchmark::DoNotOptimize(vintor::sourceLine);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(source.size()));
}

void BM_StatementsAndComments(benchmark::State& state) {
    static const std::string source = statementSource(4 << 20);
    parse(state, source);
}

void BM_CommentsOnly(benchmark::State& state) {
    static const std::string source = commentSource(8 << 20);
    parse(state, source);
}

BENCHMARK(BM_StatementsAndComments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommentsOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The parser makes its directories and reads its catalog in the current
    // directory: a scratch one with copies of the catalogs.
    const vintor::test::ScratchDirectory scratch("vintor-bench");
    fs::copy_file(fs::path(VINTOR_RUN_DIR) / "locale.eng", scratch / "locale.eng");
    const vintor::test::CurrentDirectory inScratch(scratch.path());

    int status = 0;
    {
        THeadless screen(80, 25);
        auto* app = new BoxApp;
        screen.pump();
        answerBoxes(screen);
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            status = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        TObject::destroy(app);
    }
    return status;
}
