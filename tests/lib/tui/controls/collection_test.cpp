// Collections: growth by delta, the order-keeping operations, the shut-down
// pass that frees the items, the index error that ends the process with 211,
// sorted and string collections, and streaming.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "tui/collection.h"
#include "tui/streams.h"
#include "tui/util.h"

namespace {

// A string collection in insertion order that counts what it frees.
class CountingCollection : public TCollection {
public:
    CountingCollection(ccIndex aLimit, ccIndex aDelta, std::vector<std::string>& freedLog)
        : TCollection(aLimit, aDelta), freed(freedLog) {}
    void freeItem(void* item) override {
        if (item != nullptr) {
            freed.push_back(static_cast<char*>(item));
            delete[] static_cast<char*>(item);
        }
    }
    void* readItem(ipstream&) override { return nullptr; }
    void writeItem(void*, opstream&) override {}

    std::vector<std::string>& freed;
};

std::vector<std::string> texts(TNSCollection& c) {
    std::vector<std::string> out;
    for (ccIndex i = 0; i < c.getCount(); ++i)
        out.push_back(c.at(i) ? static_cast<const char*>(c.at(i)) : "<null>");
    return out;
}

}  // namespace

TEST(Collection, GrowsByDeltaOnlyWhenFull) {
    std::vector<std::string> freed;
    CountingCollection c(5, 5, freed);
    EXPECT_EQ(c.limit, 5);
    EXPECT_TRUE(c.shouldDelete);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(c.insert(newStr(std::to_string(i).c_str())), i);
    EXPECT_EQ(c.limit, 5);
    c.insert(newStr("5"));
    EXPECT_EQ(c.limit, 10);
    EXPECT_EQ(c.getCount(), 6);
    for (int i = 6; i < 11; ++i)
        c.insert(newStr(std::to_string(i).c_str()));
    EXPECT_EQ(c.limit, 15);
    c.freeAll();
    EXPECT_EQ(freed.size(), 11u);
}

TEST(Collection, InsertRemoveAndSearchKeepTheOrder) {
    std::vector<std::string> freed;
    CountingCollection c(2, 2, freed);
    char* a = newStr("a");
    char* b = newStr("b");
    char* x = newStr("x");
    c.insert(a);
    c.insert(b);
    c.atInsert(1, x);
    EXPECT_EQ(texts(c), (std::vector<std::string>{"a", "x", "b"}));
    EXPECT_EQ(c.indexOf(b), 2);
    EXPECT_EQ(c.indexOf(nullptr), ccNotFound);
    c.atRemove(0);   // removed, not freed
    EXPECT_TRUE(freed.empty());
    EXPECT_EQ(texts(c), (std::vector<std::string>{"x", "b"}));
    c.atFree(0);
    EXPECT_EQ(freed, std::vector<std::string>{"x"});
    c.atPut(0, nullptr);
    c.insert(a);
    c.pack();
    EXPECT_EQ(texts(c), std::vector<std::string>{"a"});
    delete[] b;
    c.freeAll();
}

TEST(Collection, DestroyFreesEveryItemOnceAndDeleteNone) {
    std::vector<std::string> freed;
    auto* c = new CountingCollection(5, 5, freed);
    for (const char* t : {"one", "two", "", "four", "five", "six"})
        c->insert(newStr(t));
    c->insert(nullptr);   // a null item is skipped by the freeing
    TObject::destroy(c);
    EXPECT_EQ(freed, (std::vector<std::string>{"one", "two", "", "four", "five", "six"}));

    // Without shouldDelete, and with a plain delete, the items stay.
    freed.clear();
    char* kept[2] = {newStr("k1"), newStr("k2")};
    auto* noDelete = new CountingCollection(5, 5, freed);
    noDelete->shouldDelete = False;
    noDelete->insert(kept[0]);
    TObject::destroy(noDelete);
    auto* deleted = new CountingCollection(5, 5, freed);
    deleted->insert(kept[1]);
    delete deleted;
    EXPECT_TRUE(freed.empty());
    delete[] kept[0];
    delete[] kept[1];
}

TEST(CollectionDeathTest, AnIndexOutsideEndsTheProcessWith211) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto make = [] {
        auto* c = new TStringCollection(5, 5);
        c->insert(newStr("only"));
        return c;
    };
    EXPECT_EXIT(make()->at(1), ::testing::ExitedWithCode(211), "");
    EXPECT_EXIT(make()->at(-1), ::testing::ExitedWithCode(211), "");
    EXPECT_EXIT(make()->atRemove(1), ::testing::ExitedWithCode(211), "");
    EXPECT_EXIT(TStringCollection(0, 0).at(0), ::testing::ExitedWithCode(211), "");
    // A collection that may not grow reports the overflow instead of writing past its room.
    EXPECT_EXIT({ TStringCollection full(1, 0); full.atInsert(0, newStr("a")); full.atInsert(0, newStr("b")); },
                ::testing::ExitedWithCode(210), "");
}

TEST(SortedCollection, StringsStaySortedAndUnique) {
    auto* c = new TStringCollection(2, 2);
    for (const char* t : {"pear", "apple", "fig", "apple", "banana"}) {
        char* s = newStr(t);
        ccIndex before = c->getCount();
        c->insert(s);
        if (c->getCount() == before)   // the duplicate was not taken
            delete[] s;
    }
    EXPECT_EQ(texts(*c), (std::vector<std::string>{"apple", "banana", "fig", "pear"}));
    ccIndex at = -1;
    char key[] = "cherry";
    EXPECT_FALSE(c->search(key, at));
    EXPECT_EQ(at, 2);   // where it would go
    char fig[] = "fig";
    EXPECT_TRUE(c->search(fig, at));
    EXPECT_EQ(at, 2);
    EXPECT_EQ(c->indexOf(c->at(3)), 3);
    EXPECT_EQ(c->indexOf(fig), ccNotFound);   // an equal text, but not the item itself

    c->duplicates = True;
    char* second = newStr("fig");
    c->insert(second);
    EXPECT_EQ(texts(*c), (std::vector<std::string>{"apple", "banana", "fig", "fig", "pear"}));
    ASSERT_NE(c->indexOf(second), ccNotFound);
    EXPECT_EQ(c->at(c->indexOf(second)), second);
    TObject::destroy(c);
}

TEST(Collection, StreamsCountLimitDeltaAndItems) {
    std::stringbuf buf;
    {
        TStringCollection c(3, 4);
        for (const char* t : {"b", "a", "c", "d"})
            c.insert(newStr(t));
        opstream os(&buf);
        c.write(os);
        c.freeAll();
    }
    // count, limit, delta as 4-byte numbers, then the strings.
    const std::string bytes = buf.str();
    ASSERT_GE(bytes.size(), 12u);
    int32_t head[3];
    std::memcpy(head, bytes.data(), sizeof(head));
    EXPECT_EQ(head[0], 4);
    EXPECT_EQ(head[1], 7);
    EXPECT_EQ(head[2], 4);

    ipstream is(&buf);
    TStringCollection back(0, 0);
    back.read(is);
    EXPECT_EQ(texts(back), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(back.limit, 7);
    EXPECT_EQ(back.delta, 4);
    back.freeAll();

    // A stream that claims more items than it holds gives only those it holds.
    std::stringbuf damaged;
    {
        opstream os(&damaged);
        os << int(1000000) << int(1000000) << int(5);
        os.writeString("only");
    }
    ipstream ds(&damaged);
    TStringCollection partial(0, 0);
    partial.read(ds);
    EXPECT_EQ(texts(partial), std::vector<std::string>{"only"});
    partial.freeAll();
}
