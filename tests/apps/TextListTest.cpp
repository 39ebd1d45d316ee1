// Tests that a text list gives back every text as it was put in, empty ones included, and
// that a copy sharing the buffer is left alone when either list changes afterwards.
#include "apps/data/TextList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using chartplug::TextList;

TEST(TextList, GivesBackEachTextAndCopiesStayApartOnceOneChanges) {
    std::vector<std::wstring> const texts{L"", L"b", L"", L"\u00e9t\u00e9", L"2003-09-19", L""};
    TextList list(texts);
    ASSERT_EQ(list.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(list[i], texts[i]) << i;
    EXPECT_EQ(list.toVector(), texts);
    EXPECT_TRUE(TextList().empty());
    EXPECT_EQ(TextList(), TextList(std::vector<std::wstring>{}));

    TextList copy = list;
    EXPECT_EQ(copy, list);
    copy.push_back(L"added");
    list.push_back(L"other");
    EXPECT_NE(copy, list);
    EXPECT_EQ(copy[texts.size()], L"added");
    EXPECT_EQ(list[texts.size()], L"other");
    EXPECT_EQ(copy[3], texts[3]);

    TextList empty;
    TextList shared = empty;
    shared.push_back(L"x");
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(shared.toVector(), std::vector<std::wstring>{L"x"});
}
