/*
 * Reads and writes the text form of an inventory: four lists parted by '|', holding identifiers,
 * counts, extra numbers and slots, with values parted by commas. Entries are matched by position
 * across the lists. ReadInventoryText rejects a text as a whole for its size or shape, but skips
 * single entries that lack a count.
 */
#include "game/items/inventory_text.h"

#include <charconv>

#include "game/shared/player_data.h"

namespace borvek {

int ParseTextInt(std::string_view value, int fallback) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.remove_suffix(1);
  // std::from_chars does not accept a leading plus, so "+5" would otherwise yield the fallback.
  // Trailing characters, as in "12x", and values too large for int give the fallback too.
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  if (value.empty()) return fallback;
  int result = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
  if (error != std::errc() || end != value.data() + value.size()) return fallback;
  return result;
}

void AppendTextValue(std::string& list, std::string_view value) {
  list += value;
  list += ',';
}

void AppendTextValue(std::string& list, int value) { AppendTextValue(list, std::to_string(value)); }

InventoryTextRead ReadInventoryText(std::string_view text) {
  InventoryTextRead read;
  if (text.size() > kMaxInventoryTextLength) {
    read.problem = "longer than " + std::to_string(kMaxInventoryTextLength) + " bytes";
    return read;
  }
  const std::vector<std::string> lists = SplitText(text, '|');
  if (lists.size() < 4) {
    read.problem = "fewer than four lists";
    return read;
  }
  const std::vector<std::string> ids = SplitText(lists[0], ',');
  const std::vector<std::string> counts = SplitText(lists[1], ',');
  const std::vector<std::string> tags = SplitText(lists[2], ',');
  const std::vector<std::string> slots = SplitText(lists[3], ',');
  // Each list ends with its separator: the last part is the empty one after it.
  if (ids.size() > kMaxInventoryTextEntries + 1) {
    read.problem = "more than " + std::to_string(kMaxInventoryTextEntries) + " entries";
    return read;
  }
  read.usable = true;
  int uncounted = 0;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // An empty identifier is skipped without shifting the rest, since i still indexes all four
    // lists.
    if (ids[i].empty()) continue;
    InventoryTextEntry entry;
    entry.itemid = std::string(ids[i]);
    // An entry without a count says nothing of how many: it is skipped, never guessed.
    if (i >= counts.size() || (i + 1 == counts.size() && counts[i].empty())) {
      ++uncounted;
      continue;
    }
    // For identifiers "a,b," and counts "5,", a gets 5 and b is skipped, as its part is the empty
    // one after the separator. With counts "5,,", b has an empty value of its own and gets 0.
    entry.num = ParseTextInt(counts[i], 0);
    // A missing extra number or slot means none.
    entry.numtag = i < tags.size() && !(i + 1 == tags.size() && tags[i].empty()) ? ParseTextInt(tags[i], 0) : -1;
    entry.shortcut = i < slots.size() && !(i + 1 == slots.size() && slots[i].empty()) ? ParseTextInt(slots[i], 0) : -1;
    read.entries.push_back(std::move(entry));
  }
  if (uncounted > 0) read.problem = std::to_string(uncounted) + " identifiers without a count";
  return read;
}

}  // namespace borvek
