/*
 * Gives each compiler test a scratch directory with catalog copies, a headless application and a
 * recorder of its modal boxes. The recorder queues a screen step that runs when a modal loop
 * waits. The step copies the top dialog's title, static text and bounds into shared state, presses
 * Enter and queues itself again. Destroying the recorder only clears the shared active flag, so a
 * step still queued returns without acting.
 */
#include "compiler_fixture.h"

#include <filesystem>
#include <memory>

#include "shared/globals.h"
#include "shared/message_catalog.h"

namespace vintor::test {

namespace {

void collectText(TView* view, void* out) {
    // Each static text overwrites the result, so a dialog with several keeps the last one visited.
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
        // Re-arming after Enter catches the next box too.
        arm(screen, state);
    });
}

std::vector<std::string> BoxRecorder::texts() const {
    std::vector<std::string> out;
    for (const Box& b : state->boxes)
        out.push_back(b.text);
    return out;
}

CompilerTest::CompilerTest() {
    for (const char* catalog : {"locale.eng", "locale.deu"})
        std::filesystem::copy_file(std::filesystem::path(VINTOR_RUN_DIR) / catalog, scratch / catalog);
}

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

} // namespace vintor::test
