// Modal loops and their results, dialogs' Esc and Enter, validation, and
// exceptions that leave the loop and the framework as they were.
#include <stdexcept>
#include "fixture.h"

namespace vintor::test {
namespace {

// Every Recorder made by box writes to this one log, so a test sees the order in which its boxes
// received events.
struct ModalTest : DeskTest {
    std::vector<std::string> log;

    // A modal dialog with one control that ends it with cmd on the key F5.
    TDialog* box(ushort cmd = cmOK) {
        // The dialog is returned uninserted; the caller either runs it through execView or inserts
        // it, and must destroy it afterwards.
        auto* d = new TDialog(TRect(20, 5, 50, 15), "Box");
        auto* r = new Recorder(TRect(2, 2, 10, 3), "box", &log);
        // cmd is captured by value, so each box ends with its own command; clearEvent keeps the
        // dialog from also acting on F5.
        r->onEvent = [cmd](Recorder& self, TEvent& e) {
            if (e.what == evKeyDown && e.keyDown.keyCode == kbF5) {
                self.endModal(cmd);
                self.clearEvent(e);
            }
        };
        d->insert(r);
        return d;
    }
};

TEST_F(ModalTest, ExecViewReturnsTheEndCommandAndRestoresWhatItChanged) {
    auto* window = new TWindow(TRect(0, 0, 20, 10), "W", wnNoNumber);
    desk()->insert(window);
    TCommandSet before;
    TView::getCommands(before);
    TDialog* d = box(cmYes);
    // The callback runs while execView's loop is waiting for input, the only moment the box's
    // modal state can be checked; its F5 ends that loop.
    screen.then([&] {
        // The box is on screen and modal, and the window commands follow it.
        EXPECT_NE(screen.row(6).find(" Box "), std::string::npos) << dump(screen);
        EXPECT_TRUE(d->state & sfModal);
        EXPECT_EQ(desk()->current, d);
        EXPECT_TRUE(TView::commandEnabled(cmClose));
        screen.key(kbF5);
    });
    EXPECT_EQ(desk()->execView(d), cmYes);
    // The box was not on the desktop before execView, so execView takes it out again and restores
    // its state, its options and the command set.
    EXPECT_EQ(d->owner, nullptr);
    EXPECT_FALSE(d->state & sfModal);
    EXPECT_TRUE(d->options & ofSelectable);
    EXPECT_EQ(desk()->current, window);
    EXPECT_TRUE(window->state & sfFocused);
    TCommandSet after;
    TView::getCommands(after);
    EXPECT_EQ(after, before);
    screen.pump();
    EXPECT_EQ(screen.row(6).find(" Box "), std::string::npos);
    TObject::destroy(d);
}

TEST_F(ModalTest, EscCancelsAModalDialogAndEnterBroadcastsDefault) {
    TDialog* d = box();
    // Both keys are queued before the loop starts; Enter only produces a broadcast, and the
    // command made from Esc is what ends the loop with cmCancel.
    screen.key(kbEnter);
    screen.key(kbEsc);
    EXPECT_EQ(desk()->execView(d), cmCancel);
    // The control saw each key first, then what the dialog made of it.
    EXPECT_EQ(log, (std::vector<std::string>{"box:key:1C0D", "box:bc:14", "box:key:011B", "box:cmd:11"}));
    TObject::destroy(d);
}

TEST_F(ModalTest, AModelessDialogIgnoresEscAndAWindowLetsEscAndEnterThrough) {
    TDialog* d = box();
    desk()->insert(d);
    screen.key(kbEsc);
    screen.pump();
    EXPECT_EQ(desk()->first(), d);   // still there
    // Esc still becomes command 11 and reaches the control, but the modeless dialog does not
    // close.
    EXPECT_EQ(log.back(), "box:cmd:11");

    struct Window : TWindow {
        using TWindow::TWindow;
        std::vector<ushort> passed;
        // Keys are recorded only if TWindow left them unhandled; Tab is used to move the focus, so
        // only Esc and Enter come through.
        void handleEvent(TEvent& e) override {
            TWindow::handleEvent(e);
            if (e.what == evKeyDown)
                passed.push_back(e.keyDown.keyCode);
        }
    };
    auto* w = new Window(TRect(0, 0, 20, 8), "W", wnNoNumber);
    desk()->insert(w);
    screen.key(kbEsc);
    screen.key(kbEnter);
    screen.key(kbTab);
    screen.pump();
    EXPECT_EQ(w->passed, (std::vector<ushort>{kbEsc, kbEnter}));
}

TEST_F(ModalTest, BoxesNestAndIdleRunsWhileTheyAreOpen) {
    struct CountingApp : App {
        CountingApp() : TProgInit(nullptr, nullptr, &TProgram::initDeskTop) {}
        int idles = 0;
        void idle() override {
            App::idle();
            ++idles;
        }
    };
    // The fixture's app is replaced so that TearDown destroys the counting one.
    TObject::destroy(app);
    auto* counting = new CountingApp;
    app = counting;
    TDialog* outer = box(cmNo);
    TDialog* inner = box(cmYes);
    ushort innerResult = 0;
    // The Recorder is the dialog's only selectable view, so it is current; pressing F6 runs the
    // inner box nested inside this handler.
    static_cast<Recorder*>(outer->current)->onEvent = [&](Recorder& self, TEvent& e) {
        if (e.what == evKeyDown && e.keyDown.keyCode == kbF6) {
            self.clearEvent(e);
            innerResult = TProgram::application->execView(inner);
        } else if (e.what == evKeyDown && e.keyDown.keyCode == kbF5) {
            self.endModal(cmNo);
            self.clearEvent(e);
        }
    };
    int idlesBefore = 0;
    screen.then([&] {
        idlesBefore = counting->idles;
        screen.key(kbF6);
    });
    // This callback runs inside the inner loop. The first F5 ends the inner box with cmYes; the
    // second reaches the outer box only after the inner execView has returned.
    screen.then([&] {
        EXPECT_GT(counting->idles, idlesBefore);
        EXPECT_EQ(TView::TheTopView, inner);
        screen.key(kbF5);   // ends the inner box
        screen.key(kbF5);   // then the outer one
    });
    EXPECT_EQ(app->execView(outer), cmNo);
    EXPECT_EQ(innerResult, cmYes);
    EXPECT_EQ(TView::TheTopView, nullptr);
    TObject::destroy(outer);
    TObject::destroy(inner);
}

TEST_F(ModalTest, ALoopWaitingForInputThatNeverComesIsReported) {
    TDialog* d = box();
    // With no queued input and no callback, the headless screen throws instead of blocking, and
    // execView still unlinks the box.
    EXPECT_THROW(desk()->execView(d), THeadlessStall);
    EXPECT_EQ(d->owner, nullptr);
    TObject::destroy(d);
}

TEST_F(ModalTest, ValidViewDisposesOfARefusedView) {
    // The counter is static so the local struct's destructor can reach it.
    static int destroyed = 0;
    struct Refusing : TWindow {
        using TWindow::TWindow;
        ~Refusing() override { ++destroyed; }
        // Refusing rejects only cmValid, which is what validView asks; validView then destroys the
        // view and returns null.
        Boolean valid(ushort cmd) override { return cmd != cmValid; }
    };
    EXPECT_EQ(app->validView(nullptr), nullptr);
    EXPECT_EQ(app->validView(new Refusing(TRect(0, 0, 20, 8), "R", 0)), nullptr);
    EXPECT_EQ(destroyed, 1);
    auto* ok = new TWindow(TRect(0, 0, 20, 8), "OK", 0);
    EXPECT_EQ(app->validView(ok), ok);
    TObject::destroy(ok);
}

// A distinct type lets EXPECT_THROW match only the exceptions these tests throw.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

TEST_F(ModalTest, AnExceptionLeavesRunUnchangedAndRunCanBeEnteredAgain) {
    auto* window = new TWindow(TRect(0, 0, 30, 10), "Kept", wnNoNumber);
    auto* thrower = new Recorder(TRect(1, 1, 10, 2), "thrower", &log);
    thrower->onEvent = [](Recorder&, TEvent& e) {
        if (e.what == evKeyDown && e.keyDown.keyCode == kbF9)
            throw Failure("from handleEvent");
    };
    window->insert(thrower);
    desk()->insert(window);
    auto* modeless = new TDialog(TRect(40, 2, 70, 10), "Modeless");
    desk()->insert(modeless);
    // Selecting the window brings it back in front of the modeless dialog; the checks after both
    // throws expect exactly this order.
    window->select();

    screen.key(kbF9);
    EXPECT_THROW(screen.run(), Failure);
    // A box thrown out of runs inside the loop, too.
    TDialog* d = box();
    screen.then([] { throw Failure("inside a box"); });
    EXPECT_THROW(app->execView(d), Failure);
    EXPECT_EQ(d->owner, nullptr);
    EXPECT_EQ(TView::TheTopView, nullptr);
    TObject::destroy(d);

    EXPECT_EQ(desk()->first(), window);
    EXPECT_EQ(window->next, modeless);
    EXPECT_EQ(window->current, thrower);
    EXPECT_EQ(desk()->lockFlag, 0);
    screen.key('k');
    // The thrower logs 'k' and then command 1, showing that run handled input again after the
    // earlier exception.
    screen.run();   // ends with cmQuit once the input is used
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "thrower:key:006B");
    EXPECT_EQ(log.back(), "thrower:cmd:1");
    EXPECT_EQ(app->endState, cmQuit);
}

TEST_F(ModalTest, AnExceptionFromDrawLeavesInsertAndTheLocksUnchanged) {
    // The flag is static so the local struct can read it, and it is reset on every run.
    static bool fail;
    fail = true;
    struct BadDraw : TView {
        using TView::TView;
        void draw() override {
            if (fail)
                throw Failure("from draw");
            TView::draw();
        }
    };
    auto* window = new TWindow(TRect(0, 0, 30, 10), "Bad", wnNoNumber);
    window->insert(new BadDraw(TRect(1, 1, 29, 9)));
    // insert links the window and makes it current before drawing, so the throw from draw leaves
    // it in place.
    EXPECT_THROW(desk()->insert(window), Failure);
    EXPECT_EQ(window->owner, desk());   // it was linked before it drew, and is current
    EXPECT_EQ(desk()->current, window);
    EXPECT_EQ(desk()->lockFlag, 0);
    EXPECT_EQ(window->lockFlag, 0);
    // Changing the current view locks the window; a failing draw inside does not leave it locked.
    auto* other = new TView(TRect(1, 1, 2, 2));
    other->options |= ofSelectable;
    // other is selectable, so inserting it changes the window's current view under a lock, and the
    // draw inside that lock throws.
    EXPECT_THROW(window->insert(other), Failure);
    EXPECT_EQ(window->lockFlag, 0);
    fail = false;
    window->drawView();
    screen.pump();
    // The frame's top-left corner lies on screen row 1 because the desktop starts there.
    EXPECT_EQ(screen.text(0, 1, 3), "\xC9\xCD[");
}

}  // namespace
}  // namespace vintor::test
