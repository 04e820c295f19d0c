// Object streams: numbers and strings at fixed sizes, views' fields, object
// framing and pointers, and files.
#include <sstream>

#include <testsupport/scratch_directory.h>

#include "fixture.h"

namespace vintor::test {
namespace {

// A minimal streamable holding one int. read fills the existing object and returns it, while build
// makes the fresh instance used when a pointer is read.
struct Item : TStreamable {
    int value = 0;
    const char* streamableName() const override { return "Item"; }
    void* read(ipstream& is) override {
        is >> value;
        return this;
    }
    void write(opstream& os) override { os << value; }
    static TStreamable* build() { return new Item; }
};
// Registering under "Item" is what lets the reader turn the name stored in a frame back into an
// object.
TStreamableClass registerItem("Item", &Item::build);

TEST(Streams, NumbersAndStringsHaveFixedLittleEndianSizes) {
    std::stringbuf buf;
    iopstream s(&buf);
    std::string longText(300, 'x');
    // The fixed sizes give 1+1+2+2+4+4 = 14 bytes, low byte first. For example, -2 as a short is
    // FE FF and -5 as an int is FB FF FF FF.
    s << char('A') << uchar(0xFE) << short(-2) << ushort(0x1234) << int(-5) << long(0x01020304);
    s.writeString(nullptr);
    s.writeString("");
    s.writeString("text");
    s.writeString(longText.c_str());
    std::string bytes = buf.str();
    EXPECT_EQ(bytes.substr(0, 14), std::string("A\xFE\xFE\xFF\x34\x12\xFB\xFF\xFF\xFF\x04\x03\x02\x01", 14));
    // Null and empty strings each take one byte, "text" takes a length byte plus 4, and the
    // 300-character string is cut to a length byte plus 254 characters.
    EXPECT_EQ(bytes.size(), 14u + 1 + 1 + 5 + 255);

    char c;
    uchar u;
    short sh;
    ushort us;
    int i;
    long l;
    s >> c >> u >> sh >> us >> i >> l;
    EXPECT_EQ(c, 'A');
    EXPECT_EQ(u, 0xFE);
    EXPECT_EQ(sh, -2);
    EXPECT_EQ(us, 0x1234);
    EXPECT_EQ(i, -5);
    EXPECT_EQ(l, 0x01020304);
    EXPECT_EQ(s.readString(), nullptr);
    char* empty = s.readString();
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty, "");
    delete[] empty;
    char small[3];
    // A 3-byte buffer keeps two characters and the terminator. The other two characters of "text"
    // are skipped so the next read starts at the following string.
    EXPECT_STREQ(s.readString(small, sizeof small), "te");   // cut, and the rest skipped
    char* cut = s.readString();
    EXPECT_EQ(std::string(cut), std::string(254, 'x'));
    delete[] cut;
    EXPECT_TRUE(s.good());
    // Reading past the end sets both fail and eof.
    s.readByte();   // past the end
    EXPECT_TRUE(s.fail());
    EXPECT_TRUE(s.eof());
}

TEST(Streams, ObjectsAreFramedAndPointersWrittenOnceThenByIndex) {
    std::stringbuf buf;
    iopstream s(&buf);
    Item item;
    item.value = 42;
    s << static_cast<TStreamable&>(item);
    // The frame is '[', the name's length byte, the name, the object's own fields (42 as four
    // little-endian bytes) and ']', for 11 bytes in all.
    EXPECT_EQ(buf.str(), std::string("[\x04Item\x2A\x00\x00\x00]", 11));

    s << static_cast<TStreamable*>(&item) << static_cast<TStreamable*>(nullptr);
    Item* first = nullptr;
    Item* again = nullptr;
    Item* none = &item;
    Item into;
    // Reads must come in the same order as the writes.
    s >> static_cast<TStreamable&>(into) >> first >> none;
    EXPECT_EQ(into.value, 42);
    // The object written in full once is then referred to by its index: the
    // framed one above is object 0, so the pointer form refers to it.
    EXPECT_EQ(first, &into);
    EXPECT_EQ(none, nullptr);
    EXPECT_TRUE(s.good());

    // On a stream that has never seen the object, the pointer is written in full. Reading it back
    // builds a new Item through the registry, and the caller then owns and deletes it.
    std::stringbuf fresh;
    iopstream t(&fresh);
    t << static_cast<TStreamable*>(&item);
    t >> again;
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->value, 42);
    delete again;

    // A frame naming a class nobody registered yields no object and leaves the stream failed.
    std::stringbuf unknown(std::string("\x02[\x07Unknown]", 11));
    ipstream u(&unknown);
    EXPECT_EQ(u.readObject(), nullptr);
    EXPECT_TRUE(u.fail());
}

TEST(Streams, ViewsWindowsAndFilesRoundTrip) {
    THeadless screen(80, 25);
    App* app = new App;
    auto* w = new TWindow(TRect(3, 4, 33, 14), "Title", 5);
    w->growMode = gfGrowHiX;
    w->helpCtx = 77;
    const ScratchDirectory scratch("tui-streams");
    const std::string path = (scratch / "stream.bin").string();
    {
        ofpstream out(path.c_str());
        ASSERT_TRUE(out.good());
        out << static_cast<TStreamable&>(*w);
    }
    // Starts with different bounds, title and number, so every check below can only pass through
    // values read from the file.
    auto* back = new TWindow(TRect(0, 0, 20, 8), "Other", 0);
    fpstream in(path.c_str(), std::ios::in);
    in >> static_cast<TStreamable&>(*back);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(back->getBounds(), TRect(3, 4, 33, 14));
    EXPECT_EQ(back->growMode, gfGrowHiX);
    EXPECT_EQ(back->helpCtx, 77);
    EXPECT_EQ(back->number, 5);
    EXPECT_STREQ(back->title, "Title");

    // Opening a file that does not exist fails, and reads from the failed stream give 0.
    fpstream missing((scratch / "no_such_file.bin").c_str(), std::ios::in);
    EXPECT_TRUE(missing.fail());
    EXPECT_EQ(missing.readByte(), 0);
    TObject::destroy(w);
    TObject::destroy(back);
    TObject::destroy(app);
}

}  // namespace
}  // namespace vintor::test
