// The scanner and the statement parser on arbitrary bytes. Boxes are answered
// at once; only the parser's own errors may leave it, and it never reads
// outside its text.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <tui/headless.h>
#include <tui/tv.h>

#include "compiler/source_parser.h"
#include "startup/exceptions.h"

namespace {

namespace fs = std::filesystem;

class FuzzApp : public TApplication {
public:
    FuzzApp() : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop) {}
};

THeadless* screen = nullptr;

void answerBoxes() {
    screen->then([] {
        screen->key(kbEnter);
        answerBoxes();
    });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The parser makes its directories and reads its catalog in the current
    // directory: a scratch one below the starting directory, reused by every run.
    const fs::path scratch = fs::current_path() / "parser_fuzz_scratch";
    fs::create_directories(scratch);
    fs::copy_file(fs::path(VINTOR_RUN_DIR) / "locale.eng", scratch / "locale.eng",
                  fs::copy_options::overwrite_existing);
    fs::current_path(scratch);
    screen = new THeadless(80, 25);
    new FuzzApp;
    screen->pump();
    answerBoxes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vintor::SourceParser parser;
    parser.source.assign(reinterpret_cast<const char*>(data), size);
    parser.size = static_cast<std::int32_t>(size);
    try {
        parser.parseStatements();
    } catch (const vintor::VN_Exception_ParserError&) {
    } catch (const vintor::VN_Exception_Windows&) {
    }
    if (parser.pos > parser.size || parser.pos < -1 || vintor::commentDepth < 0 || vintor::commentDepth > 1)
        std::abort();
    return 0;
}
