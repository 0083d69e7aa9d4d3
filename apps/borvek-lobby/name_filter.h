#pragma once
// Match-name search: a substring test that ignores letter case (Latin and Cyrillic).
#include <string>
#include <string_view>

namespace borvek::lobby {

// True when `filter` is empty or occurs in `name`, case folded. Bytes that are not valid
// UTF-8 compare as they are.
bool NameMatchesFilter(std::string_view name, std::string_view filter);

// The same test on texts folded once beforehand (a list compares one filter with every name):
// case folded and written back as UTF-8, so the search is a plain byte search.
std::string FoldedForSearch(std::string_view text);
inline bool FoldedNameHolds(std::string_view name, std::string_view filter) {
  return filter.empty() || name.find(filter) != std::string_view::npos;
}

// False when `name` holds a control character (C0, DEL or C1) or a mark that changes the text's
// direction: written to a log or a list, those could make a line read as something else.
bool DisplayableName(std::string_view name);

}  // namespace borvek::lobby
