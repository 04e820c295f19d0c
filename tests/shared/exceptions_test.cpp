/*
 * Throws a parser error with a text, line and column, catches it through the VN_Exception base and
 * checks that all three survive along with the dynamic type; an empty text and a negative line are
 * also kept unchanged.
 */
#include <string>

#include <gtest/gtest.h>

#include "shared/exceptions.h"

namespace vintor::test {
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

} // namespace
} // namespace vintor::test
