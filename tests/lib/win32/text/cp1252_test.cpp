// Code page 1252, the text of the GDI's ANSI calls and of the message box.
#include <gtest/gtest.h>

#include <string>

#include <win32/cp1252.h>

namespace {

TEST(CodePage1252, AnsiTextsBecomeUtf8) {
    using win32::detail::cp1252ToUtf8;
    EXPECT_EQ(cp1252ToUtf8("Oberfl\xE4" "che"), "Oberfläche");
    EXPECT_EQ(cp1252ToUtf8("\x80\x84\x94\x99\x9A"), "€„”™š");
    // The five undefined bytes are the C1 controls of the same value.
    EXPECT_EQ(cp1252ToUtf8("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
    EXPECT_EQ(cp1252ToUtf8("ab\0cd", 5), std::string("ab\0cd", 5));
}

} // namespace
