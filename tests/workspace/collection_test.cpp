// The list collection and the small text rules of the workspace.
#include <gtest/gtest.h>

#include <sstream>

#include <tui/tv.h>
#include <win32/path.h>

#include "lb_collection.h"
#include "table_files.h"
#include "trim.h"

namespace {

// Counts what the collection releases.
struct CountingCollection : LB_Collection {
    CountingCollection(short aLimit, short aDelta, int& freedCount) : LB_Collection(aLimit, aDelta), freed(freedCount) {}
    void freeItem(void* item) override {
        if (item)
            ++freed;
        LB_Collection::freeItem(item);
    }
    int& freed;
};

TEST(ListCollection, GrowsByItsDeltaAndReleasesEveryItemOnce) {
    int freed = 0;
    auto* items = new CountingCollection(5, 5, freed);
    for (const char* text : {"a", "b", "c", "d", "e"})
        items->insert(newStr(text));
    EXPECT_EQ(items->limit, 5);
    items->insert(newStr(""));
    EXPECT_EQ(items->limit, 10);
    EXPECT_EQ(items->getCount(), 6);
    items->freeItem(nullptr);   // ignored

    // A list box releases the collection it showed when it gets another one,
    // and nothing when it goes itself.
    TListBox* list = new TListBox(TRect(0, 0, 10, 5), 1, nullptr);
    list->newList(items);
    int freedSecond = 0;
    auto* second = new CountingCollection(5, 5, freedSecond);
    second->insert(newStr("x"));
    list->newList(second);
    EXPECT_EQ(freed, 6);
    TObject::destroy(list);
    EXPECT_EQ(freedSecond, 0);
    TObject::destroy(second);
    EXPECT_EQ(freedSecond, 1);
}

TEST(ListCollection, StreamsNoItemData) {
    LB_Collection items(5, 5);
    items.insert(newStr("Hello"));
    items.insert(newStr("World"));
    std::stringbuf buffer;
    opstream out(&buffer);
    items.write(out);
    EXPECT_EQ(buffer.str().size(), 12u);   // count, limit and delta, 4 bytes each

    ipstream in(&buffer);
    LB_Collection back(1, 1);
    back.read(in);
    ASSERT_EQ(back.getCount(), 2);
    EXPECT_EQ(back.at(0), nullptr);
    EXPECT_EQ(back.at(1), nullptr);
    const auto before = in.tellg();
    EXPECT_EQ(back.readItem(in), nullptr);
    EXPECT_EQ(in.tellg(), before);
    back.shouldDelete = False;   // the null items need no release
    items.freeAll();             // a collection on the stack misses the shut-down pass
}

TEST(Trim, RemovesWhiteSpaceAtBothEnds) {
    const std::pair<const char*, const char*> cases[] = {
        {"  kunden  ", "kunden"}, {"\t\nNAME \r\v\f", "NAME"}, {"a b", "a b"}, {"   ", ""}, {"", ""},
        {"\xE4x\xE4", "\xE4x\xE4"},   // bytes above 0x7F are no white space
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(vintor::trim(text), expected) << '"' << text << '"';
}

TEST(TableNames, SuffixRuleAndListedName) {
    struct Case {
        const char* name;
        bool suffix;
        const char* listed;
    };
    const Case cases[] = {
        {.name = "kunden", .suffix = false, .listed = "kunden"},
        {.name = "kunden.dbf", .suffix = true, .listed = "kunden"},
        {.name = "KUNDEN.DBF", .suffix = true, .listed = "KUNDEN"},
        {.name = "Mixed.Dbf", .suffix = true, .listed = "Mixed"},
        {.name = ".dbf", .suffix = false, .listed = ".dbf"},
        {.name = "x.dbf", .suffix = true, .listed = "x"},
        {.name = "bird", .suffix = false, .listed = "bird"},
        {.name = "a.dbt", .suffix = false, .listed = "a.dbt"},
        {.name = "dir/t.dbf", .suffix = true, .listed = "dir/t"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(win32::hasTableSuffix(c.name), c.suffix) << c.name;
        EXPECT_EQ(vintor::listedTableName(c.name), c.listed) << c.name;
    }
}

} // namespace
