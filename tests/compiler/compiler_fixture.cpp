#include "compiler_fixture.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <random>

#include "startup/catalog.h"
#include "startup/globals.h"

namespace compiler_test {

namespace fs = std::filesystem;

namespace {

void collectText(TView* view, void* out) {
    if (auto* text = dynamic_cast<TStaticText*>(view))
        *static_cast<std::string*>(out) = text->text ? text->text : "";
}

} // namespace

BoxRecorder::BoxRecorder(THeadless& screen) { arm(screen, state); }

BoxRecorder::~BoxRecorder() { state->active = false; }

void BoxRecorder::arm(THeadless& screen, std::shared_ptr<State> state) {
    screen.then([&screen, state] {
        if (!state->active)
            return;
        auto* dialog = dynamic_cast<TDialog*>(TView::TheTopView);
        if (!dialog) {
            ADD_FAILURE() << "a modal loop waits, but no box is open";
            state->active = false;
            return;
        }
        Box box;
        box.title = dialog->title ? dialog->title : "";
        dialog->forEach(collectText, &box.text);
        box.bounds = dialog->getBounds();
        state->boxes.push_back(box);
        screen.key(kbEnter);
        arm(screen, state);
    });
}

std::vector<std::string> BoxRecorder::texts() const {
    std::vector<std::string> out;
    for (const Box& b : state->boxes)
        out.push_back(b.text);
    return out;
}

ScratchDirectory::ScratchDirectory() : previous(fs::current_path()) {
    std::random_device random;
    path = fs::temp_directory_path() / ("vintor-compiler-" + std::to_string(random()));
    fs::create_directories(path);
    for (const char* catalog : {"locale.eng", "locale.deu"})
        fs::copy_file(fs::path(VINTOR_RUN_DIR) / catalog, path / catalog);
    fs::current_path(path);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    fs::current_path(previous, ignored);
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path, ignored);
}

void ScratchDirectory::write(const std::string& name, const std::string& content) const {
    std::ofstream out(path / name, std::ios::binary);
    out << content;
}

std::string ScratchDirectory::read(const std::string& name) const {
    std::ifstream in(path / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

BoxApp::BoxApp() : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop) {}

void CompilerTest::SetUp() {
    vintor::uiLanguage = 1;
    app = new BoxApp;
    screen.pump();
    recorder = std::make_unique<BoxRecorder>(screen);
}

void CompilerTest::TearDown() {
    recorder.reset();
    TObject::destroy(app);
}

void CompilerTest::restartRecorder() {
    recorder.reset();
    screen.pump();
    recorder = std::make_unique<BoxRecorder>(screen);
}

std::string message(unsigned number) { return vintor::getMessage(number); }

} // namespace compiler_test
