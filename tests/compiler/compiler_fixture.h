#pragma once
// What the compiler's tests share: a headless application whose message boxes
// are answered at once and recorded, inside a scratch directory that holds
// copies of the catalogs (the parser makes its directories in the current one).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <testsupport/scratch_directory.h>
#include <tui/headless.h>
#include <tui/tv.h>

#include "headless_app.h"

namespace vintor::test {

struct Box {
    std::string title;   // "Warning", "Error", "Information"
    std::string text;
    TRect bounds;        // in the application's coordinates
};

// Every modal box that opens is recorded and closed with Enter (its focused,
// first button) as soon as it waits for input, for as long as the recorder
// lives. `onBox` may look at the screen while the box is open.
class BoxRecorder {
public:
    explicit BoxRecorder(THeadless& screen);
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    const std::vector<Box>& boxes() const { return state->boxes; }
    std::vector<std::string> texts() const;
    void clear() { state->boxes.clear(); }

private:
    // Shared with the pending step, which may outlive the recorder.
    struct State {
        std::vector<Box> boxes;
        bool active = true;
    };
    static void arm(THeadless& screen, std::shared_ptr<State> state);
    std::shared_ptr<State> state = std::make_shared<State>();
};

class CompilerTest : public ::testing::Test {
protected:
    CompilerTest();   // copies the built catalogs into the scratch directory
    void SetUp() override;
    void TearDown() override;

    vintor::test::ScratchDirectory scratch{"vintor-compiler"};
    vintor::test::CurrentDirectory inScratch{scratch.path()};
    THeadless screen{80, 25};
    BoxApp* app = nullptr;
    // Made after the first pump; a test that pumps again drops it first
    // (restartRecorder), since pumping also runs the recorder's step.
    std::unique_ptr<BoxRecorder> recorder;
    void restartRecorder();
};

// The catalog text of a message number in English.
std::string message(unsigned number);

} // namespace vintor::test
