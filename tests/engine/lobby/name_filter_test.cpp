// The match-name search folds letter case and survives bytes that are not UTF-8.
#include <gtest/gtest.h>

#include "apps/borvek-lobby/name_filter.h"

namespace {

TEST(NameFilter, FoldsCaseAndToleratesBadBytes) {
  struct Case {
    const char* name;
    const char* filter;
    bool found;
  };
  const Case cases[] = {
      {"Forest Camp", "", true},
      {"", "", true},
      {"", "a", false},
      {"Forest Camp", "camp", true},
      {"Forest Camp", "CAMP", true},
      {"Forest Camp", "camps", false},
      {"Ёлки и ПАЛКИ", "ёлки и палки", true},
      {"Ёлки", "ЁЛ", true},
      {"Ёлки", "Ел", false},  // Ё and Е are different letters
      {"Mixed Лес", "mixed лЕС", true},
      {"bad \xff byte", "\xff", true},
      {"bad \xff byte", "BYTE", true},
      {"cut \xd0", "\xd0", true},
      {"cut \xd0", "cut ", true},
      {"\xd0\x9b", "\xd0", false},  // half a letter is not the letter
      {"\xff\xd0\x9b", "\xd0", false},
      {"\xc3\xd0 x", "\xd0 X", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.filter);
    EXPECT_EQ(borvek::lobby::NameMatchesFilter(c.name, c.filter), c.found);
    // The list's form: both folded once, then a byte search.
    EXPECT_EQ(borvek::lobby::FoldedNameHolds(borvek::lobby::FoldedForSearch(c.name),
                                             borvek::lobby::FoldedForSearch(c.filter)),
              c.found);
  }
}

}  // namespace
