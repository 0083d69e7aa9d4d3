#pragma once
// The inventory text: four lists joined by "|" (identifiers, counts, extra numbers, quick-bar
// slots), every value followed by ",". Two entries: "BK3,BK7,|5,1,|-1,30,|0,-1,"; none: "|||".
// Texts come from saves, boxes and backpacks: the reader never trusts their shape.
#include <string>
#include <string_view>
#include <vector>

namespace borvek {

struct InventoryTextEntry {
  std::string itemid;
  int num = 0;
  int numtag = -1;
  int shortcut = -1;
};

struct InventoryTextRead {
  bool usable = false;  // false: the text must leave the inventory as it is
  std::string problem;  // why it is not usable, or what was skipped; empty when all is well
  std::vector<InventoryTextEntry> entries;  // non-empty identifiers, in order
};

// At most this many identifiers and bytes are read from one text.
inline constexpr std::size_t kMaxInventoryTextEntries = 1000;
inline constexpr std::size_t kMaxInventoryTextLength = 64 * 1024;

InventoryTextRead ReadInventoryText(std::string_view text);

// A decimal integer (spaces around it and a leading sign allowed); `fallback` when it is not one.
int ParseTextInt(std::string_view value, int fallback);

// Appends one list value: the value, then ",".
void AppendTextValue(std::string& list, std::string_view value);
void AppendTextValue(std::string& list, int value);

}  // namespace borvek
