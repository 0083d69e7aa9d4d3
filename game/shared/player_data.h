#pragma once
// One row of the server's player table, and the table's text form.
#include <string>
#include <string_view>
#include <vector>

namespace borvek {

struct PlayerData {
  std::string ID;
  int Score = 0;
  std::string Team;
  int Dead = 0;
  std::string Name;
  friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

// Six lists joined by "|": ids, teams, scores, deaths, names, teams in use; every value is
// followed by ",". Rows with an empty id are left out.
std::string WritePlayerTable(const std::vector<PlayerData>& rows, const std::vector<std::string>& teams);

// Rows and teams back from the text. A text of fewer than six parts gives nothing; a list
// shorter than the ids gives empty values for the missing entries, never a read past its end.
// Every entry of the team list counts, the empty one after the last "," included.
void ReadPlayerTable(std::string_view text, std::vector<PlayerData>& rows, std::vector<std::string>& teams);

// What a name or team may hold in the table: no separators, no control characters, no
// markup, at most `maxLength` characters (UTF-8 kept whole).
std::string CleanTableText(std::string_view text, size_t maxLength = 24);

// Printable UTF-8 without control characters and without the ASCII characters of
// `forbidden`, at most `maxLength` characters (UTF-8 kept whole).
std::string CleanText(std::string_view text, size_t maxLength, std::string_view forbidden);

// Splits at `separator`; the text after the last separator is an entry too ("a,b," → a, b, "").
std::vector<std::string> SplitText(std::string_view text, char separator);

// A decimal integer, or 0 when the text is not one.
int ParseIntOrZero(std::string_view text);

}  // namespace borvek
