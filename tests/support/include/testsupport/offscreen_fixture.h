#pragma once
// Every test starts on an empty off-screen screen of the platform layer.
#include <gtest/gtest.h>

#include <windows.h>
#include <win32/headless.h>

namespace vintor::test {

class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Dispatches everything waiting, paints included; stops when the queue
    // is dry, and leaves a quit message for the loop that reads next.
    static void pump();
};

} // namespace vintor::test
