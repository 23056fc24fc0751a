/*
 * Tests FirstItemIndex, which maps byte-string keys to the item number of the first Add with that
 * key. Keys may be empty or contain zero bytes, and Find returns -1 for a key never added.
 * Matching is exact and case-sensitive, with no prefix matches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/itemindex.h"

namespace {

// Passing the size along, rather than a terminated string, lets keys with zero bytes inside them
// be found.
int32_t Find(const FirstItemIndex& index, const std::string& key) { return index.Find(key.data(), key.size()); }

TEST(FirstItemIndex, FindsTheFirstItemOfEachKey) {
  // "pear" and "apple" come twice, at items 0 and 3 and at items 1 and 5. The first item of each
  // must win.
  const std::vector<std::string> items = {"pear", "apple", "", "pear", std::string("a\0b", 3), "apple", "a"};
  FirstItemIndex index;
  for (size_t i = 0; i < items.size(); ++i) {
    ASSERT_TRUE(index.Add(items[i].data(), items[i].size(), static_cast<int32_t>(i)));
  }
  const struct {
    std::string key;
    int32_t item;
  } cases[] = {
      {"pear", 0}, {"apple", 1}, {"", 2}, {std::string("a\0b", 3), 4}, {"a", 6},
      {"Pear", -1}, {"pea", -1}, {"pears", -1}, {std::string("a\0", 2), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.item, Find(index, c.key)) << "key \"" << c.key << "\"";
}

TEST(FirstItemIndex, EmptyIndexFindsNothing) {
  FirstItemIndex index;
  EXPECT_EQ(-1, Find(index, ""));
  EXPECT_EQ(-1, Find(index, "a"));
}

TEST(FirstItemIndex, KeepsEveryKeyAcrossGrowth) {
  // Far more keys than the first table holds, every one of them twice.
  FirstItemIndex index;
  const int32_t count = 20000;
  for (int32_t pass = 0; pass < 2; ++pass) {
    for (int32_t i = 0; i < count; ++i) {
      const std::string key = std::to_string(i);
      // Second-pass items are numbered 20000 + i, so Find returning i shows that the first item
      // survived every growth of the table.
      ASSERT_TRUE(index.Add(key.data(), key.size(), pass * count + i));
    }
  }
  for (int32_t i = 0; i < count; ++i) ASSERT_EQ(i, Find(index, std::to_string(i))) << "key " << i;
  EXPECT_EQ(-1, Find(index, std::to_string(count)));
}

}  // namespace
