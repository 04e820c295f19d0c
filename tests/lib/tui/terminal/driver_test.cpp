#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "terminal_driver.h"
#include "tui/keys.h"

namespace {

using Clock = std::chrono::steady_clock;

// The real driver with its input on a pipe and its output in a file, so that
// a test can type and count the bytes written.
class DriverOnFiles : public ::testing::Test {
protected:
    void SetUp() override {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        input_ = fdopen(fds[0], "r");
        typing_ = fds[1];
        output_ = std::tmpfile();
        ASSERT_TRUE(input_ && output_);
        TerminalConnection c;
        c.input = input_;
        c.output = output_;
        c.term = "tmux-256color";
        c.ownsProcess = false;
        c.width = 80;
        c.height = 25;
        driver_ = openTerminalDriver(c);
        frame_.assign(80 * 25, TScreenCell{0xB1, 0x71});
        for (int x = 0; x < 80; ++x) {
            cell(x, 0) = {' ', 0x70};
            cell(x, 24) = {' ', 0x70};
        }
    }
    void TearDown() override {
        driver_.reset();
        if (typing_ >= 0)
            close(typing_);
        std::fclose(input_);
        std::fclose(output_);
    }

    TScreenCell& cell(int x, int y) { return frame_[std::size_t(y * 80 + x)]; }
    void text(int x, int y, const std::string& s, TColorAttr attr) {
        for (std::size_t i = 0; i < s.size(); ++i)
            cell(x + int(i), y) = {uchar(s[i]), attr};
    }
    long written() {
        struct stat st {};
        fstat(fileno(output_), &st);
        return long(st.st_size);
    }
    long flushCost() {
        const long before = written();
        driver_->flush(frame_.data(), 80, 25);
        return written() - before;
    }
    void type(const std::string& bytes) {
        ASSERT_EQ(write(typing_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    std::FILE* input_ = nullptr;
    std::FILE* output_ = nullptr;
    int typing_ = -1;
    std::unique_ptr<TDisplayDriver> driver_;
    std::vector<TScreenCell> frame_;
};

long msSince(Clock::time_point t) {
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

}  // namespace

TEST_F(DriverOnFiles, WritesOnlyWhatChanged) {
    EXPECT_EQ(driver_->size(), (TPoint{80, 25}));
    text(1, 0, "File  Edit  Window", 0x70);
    EXPECT_GT(flushCost(), 2000);  // the first frame is written whole

    EXPECT_EQ(flushCost(), 0);  // an identical frame writes nothing
    driver_->setCursor(0, 0, false, false);
    EXPECT_EQ(flushCost(), 0);

    // A clock of 8 cells changing costs the cells and one cursor address.
    text(72, 0, "12:00:01", 0x70);
    const long clock = flushCost();
    EXPECT_GT(clock, 8);
    EXPECT_LT(clock, 30);

    // One whole line of an 80x25 screen, every cell different.
    text(0, 12, std::string(80, 'A'), 0x1F);
    flushCost();
    text(0, 12, std::string(80, 'B'), 0x1F);
    EXPECT_LT(flushCost(), 100);
}

TEST_F(DriverOnFiles, TheCursorIsWrittenOnlyWhenItChanges) {
    flushCost();
    driver_->setCursor(5, 3, true, true);
    EXPECT_GT(flushCost(), 0);
    driver_->setCursor(5, 3, true, true);
    EXPECT_EQ(flushCost(), 0);
    driver_->setCursor(6, 3, true, true);
    const long moved = flushCost();
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, 12);  // one cursor address, no shape or visibility again
}

TEST_F(DriverOnFiles, WaitsForInputWithoutSpinning) {
    TEvent e{};
    auto start = Clock::now();
    EXPECT_FALSE(driver_->getEvent(e, 40));
    EXPECT_GE(msSince(start), 39);

    // A lone ESC becomes Esc once the short wait is over, not at once and
    // not only at the caller's timeout.
    type("\x1b");
    start = Clock::now();
    ASSERT_TRUE(driver_->getEvent(e, 2000));
    EXPECT_EQ(e.keyDown.keyCode, kbEsc);
    EXPECT_GE(msSince(start), 20);
    EXPECT_LT(msSince(start), 1000);

    // ESC with its key in one read is Alt at once.
    type("\x1bx");
    start = Clock::now();
    ASSERT_TRUE(driver_->getEvent(e, 2000));
    EXPECT_EQ(e.keyDown.keyCode, kbAltX);
    EXPECT_LT(msSince(start), 20);

    // The rest of a sequence that arrives later still joins it.
    type("\x1b[1");
    EXPECT_FALSE(driver_->getEvent(e, 0));
    type("7;2~");
    ASSERT_TRUE(driver_->getEvent(e, 2000));
    EXPECT_EQ(e.keyDown.keyCode, kbShiftF6);
}

TEST_F(DriverOnFiles, ClosedInputDoesNotSpin) {
    close(typing_);
    typing_ = -1;
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    TEvent e{};
    const auto start = Clock::now();
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(driver_->getEvent(e, 40));
    EXPECT_GE(msSince(start), 190);
    getrusage(RUSAGE_SELF, &after);
    auto cpuMs = [](const rusage& r) {
        return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000L + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000L;
    };
    EXPECT_LT(cpuMs(after) - cpuMs(before), 100);
}
