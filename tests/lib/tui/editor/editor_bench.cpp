// The editor in an edit window filling a 132x43 headless screen: a typed
// character, a cursor move and a page move at the end of a 10 MB text against
// the start of a 10 KB one (the targets: within 2x), a 300 KB paste (at most
// 1 s), typing key by key (linear in the number of keys), opening, going
// to the end of and saving a 50 MB file, a page move and typing on a text
// that is one 10 MB line, and far jumps in 50 MB and 500 MB files (the bar
// dragged to the middle, the first key after opening). Each step includes
// drawing the screen, as the event loop does between keys.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <random>
#include <string>

#include <testsupport/desktop_application.h>
#include <testsupport/scratch_directory.h>
#include <tui/headless.h>
#include <tui/tv.h>

namespace {

namespace fs = std::filesystem;

using BenchApp = vintor::test::DesktopApplication;

// Source-like lines of 40 to 80 columns, about `bytes` of them.
std::string sourceText(size_t bytes) {
    std::mt19937 random(7);
    std::string text;
    text.reserve(bytes + 100);
    const std::string words = "namespace dbase module Module_ local x := y + 1 ; // comment (* c *) ";
    for (int line = 0; text.size() < bytes; ++line) {
        const size_t width = 40 + random() % 41;
        const size_t start = text.size();
        text += std::to_string(line) + ' ';
        while (text.size() - start < width) text += words[random() % words.size()];
        text += '\n';
    }
    return text;
}

// An application whose desktop holds one edit window as large as it.
class Editing {
public:
    explicit Editing(const char* fileName = nullptr) {
        app = new BenchApp;
        window = new TEditWindow(TProgram::deskTop->getExtent(), fileName, 0);
        TProgram::deskTop->insert(window);
        screen.pump();
    }
    ~Editing() { TObject::destroy(app); }
    TFileEditor* editor() { return window->editor; }
    void key(ushort code) {
        screen.key(code);
        screen.pump();
    }

    THeadless screen{132, 43};
    BenchApp* app = nullptr;
    TEditWindow* window = nullptr;
};

// Where a keystroke happens: in a 10 KB text at its start, or in a 10 MB one at its end.
void place(Editing& e, benchmark::State& state) {
    const bool big = state.range(0) != 0;
    e.editor()->setText(sourceText(big ? 10 << 20 : 10 << 10));
    if (big) e.key(kbCtrlPgDn);
    state.SetLabel(big ? "end of 10 MB" : "start of 10 KB");
}

void BM_TypedCharacter(benchmark::State& state) {
    Editing e;
    place(e, state);
    for (auto _ : state) e.key('x');
}

void BM_CursorMove(benchmark::State& state) {
    Editing e;
    place(e, state);
    if (state.range(0) == 0) e.key(kbDown);   // room above for the Up
    bool up = true;
    for (auto _ : state) {
        e.key(up ? kbUp : kbDown);
        up = !up;
    }
}

void BM_PageMove(benchmark::State& state) {
    Editing e;
    place(e, state);
    if (state.range(0) == 0) e.key(kbPgDn);
    bool up = true;
    for (auto _ : state) {
        e.key(up ? kbPgUp : kbPgDn);
        up = !up;
    }
}

void BM_Paste300KB(benchmark::State& state) {
    Editing e;
    const std::string text = sourceText(300 << 10);
    for (auto _ : state) {
        state.PauseTiming();
        e.editor()->setText("");
        e.screen.pump();
        state.ResumeTiming();
        e.screen.paste(text);
        e.screen.pump();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// The same kind of text typed key by key, all keys waiting: the editor
// handles each and draws itself after each, the screen is shown at the end.
void BM_TypedKeyByKey(benchmark::State& state) {
    Editing e;
    const std::string text = sourceText(size_t(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        e.editor()->setText("");
        e.screen.pump();
        for (char c : text) e.screen.key(c == '\n' ? kbEnter : ushort(uchar(c)));
        state.ResumeTiming();
        e.screen.pump();
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// A 50 MB file in the run's scratch directory, made when a benchmark first needs it.
const vintor::test::ScratchDirectory* scratch = nullptr;
fs::path bigPath;

const char* bigFile() {
    if (bigPath.empty()) {
        bigPath = *scratch / "big.prg";
        std::ofstream(bigPath, std::ios::binary) << sourceText(50 << 20);
    }
    return bigPath.c_str();
}

void BM_Open50MB(benchmark::State& state) {
    bigFile();
    for (auto _ : state) {
        auto* e = new Editing(bigFile());
        benchmark::DoNotOptimize(e->editor()->bufLength());
        state.PauseTiming();   // not the closing
        delete e;
        state.ResumeTiming();
    }
}

void BM_TextEnd50MB(benchmark::State& state) {
    Editing e(bigFile());
    bool end = true;
    for (auto _ : state) {
        e.key(end ? kbCtrlPgDn : kbCtrlPgUp);
        end = !end;
    }
}

void BM_Save50MB(benchmark::State& state) {
    Editing e(bigFile());
    e.key('x');
    for (auto _ : state) {
        if (!e.editor()->save()) state.SkipWithError("save failed");
    }
    e.editor()->undo();
    e.editor()->save();
}

// A text that is one 10 MB line without a line end (range 1: followed by a
// line end and a short line), the cursor at its start (range 0: 0) or its
// end (range 0: 1).
std::string longLine(bool more) {
    std::string text = sourceText(10 << 20);
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (more) text += "\nafter\n";
    return text;
}

void atLongLine(Editing& e, benchmark::State& state) {
    e.editor()->setText(longLine(state.range(1) != 0));
    e.screen.pump();
    if (state.range(0) != 0) e.key(kbEnd);
    state.SetLabel(std::string(state.range(0) ? "at the end" : "at the start") +
                   (state.range(1) ? ", lines after" : ""));
}

void BM_LongLinePageDown(benchmark::State& state) {
    Editing e;
    atLongLine(e, state);
    for (auto _ : state) e.key(kbPgDn);
}

void BM_LongLineTyping(benchmark::State& state) {
    Editing e;
    atLongLine(e, state);
    for (auto _ : state) e.key('x');
}

// Files of source-like lines of range(0) MB, made in the run's scratch
// directory when a benchmark first needs them.
const char* sizedFile(int megabytes) {
    static std::map<int, fs::path> made;
    fs::path& path = made[megabytes];
    if (path.empty()) {
        path = *scratch / ("sized" + std::to_string(megabytes) + ".prg");
        std::ofstream(path, std::ios::binary) << sourceText(size_t(megabytes) << 20);
    }
    return path.c_str();
}

// The vertical bar dragged to the middle and back to a third, alternately.
void BM_BarToMiddle(benchmark::State& state) {
    Editing e(sizedFile(int(state.range(0))));
    TScrollBar* bar = e.editor()->vScrollBar;
    bool middle = true;
    for (auto _ : state) {
        bar->setValue(middle ? bar->maxVal / 2 : bar->maxVal / 3);
        e.screen.pump();
        middle = !middle;
    }
    state.SetLabel(std::to_string(state.range(0)) + " MB");
}

// The first key typed after opening the file of range(0) MB, at the start
// (range(1): 0) or in the middle (range(1): 1: the bar dragged there and a
// click on the text).
void BM_FirstKeyAfterOpen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto* e = new Editing(sizedFile(int(state.range(0))));
        if (state.range(1) != 0) {
            TScrollBar* bar = e->editor()->vScrollBar;
            bar->setValue(bar->maxVal / 2);
            e->screen.pump();
            e->screen.click(10, 10);
            e->screen.pump();
        }
        state.ResumeTiming();
        e->key('x');
        state.PauseTiming();
        delete e;
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(state.range(0)) + " MB" + (state.range(1) ? ", in the middle" : ", at the start"));
}

BENCHMARK(BM_TypedCharacter)->Arg(0)->Arg(1);
BENCHMARK(BM_CursorMove)->Arg(0)->Arg(1);
BENCHMARK(BM_PageMove)->Arg(0)->Arg(1);
BENCHMARK(BM_Paste300KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedKeyByKey)->RangeMultiplier(4)->Range(4 << 10, 256 << 10)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open50MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextEnd50MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save50MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongLinePageDown)->Args({0, 0})->Args({1, 0})->Args({1, 1});
BENCHMARK(BM_LongLineTyping)->Args({1, 0})->Args({1, 1});
BENCHMARK(BM_BarToMiddle)->Arg(50)->Arg(500);
BENCHMARK(BM_FirstKeyAfterOpen)->ArgsProduct({{50, 500}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    const vintor::test::ScratchDirectory directory("vintor-editor-bench");
    scratch = &directory;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
