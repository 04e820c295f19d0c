#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "shared/exceptions.h"

namespace vintor {
namespace {

TEST(Exceptions, CarryTextAndPositionThroughTheBase) {
    try {
        throw VN_Exception_ParserError(std::string("module expected"), 7, 12);
    } catch (const VN_Exception& e) {
        EXPECT_STREQ(e.what(), "module expected");
        EXPECT_EQ(e.line, 7);
        EXPECT_EQ(e.column, 12);
        EXPECT_NE(dynamic_cast<const VN_Exception_ParserError*>(&e), nullptr);
    }
    VN_Exception empty("", -3, 0);
    EXPECT_STREQ(empty.what(), "");
    EXPECT_EQ(empty.line, -3);
    EXPECT_EQ(empty.column, 0);
}

TEST(Exceptions, ASubclassHandlerCatchesNoSibling) {
    auto caughtAsCommandLine = [](auto thrower) {
        try {
            try {
                thrower();
            } catch (const VN_Exception_CommandLine&) {
                return true;
            }
        } catch (const VN_Exception&) {
        }
        return false;
    };
    EXPECT_TRUE(caughtAsCommandLine([] { throw VN_Exception_CommandLine("x", 1, 1); }));
    EXPECT_FALSE(caughtAsCommandLine([] { throw VN_Exception_Application("x", 1, 1); }));
    EXPECT_FALSE(caughtAsCommandLine([] { throw VN_Exception_DataBaseWarning("x", 1, 1); }));
    EXPECT_FALSE(caughtAsCommandLine([] { throw VN_Exception("x", 1, 1); }));
}

TEST(Exceptions, NullTextIsRefusedByTheString) {
    const char* none = nullptr;
    EXPECT_THROW(VN_Exception_Windows(none, 1, 1), std::logic_error);
}

} // namespace
} // namespace vintor
