/*
 * Turns a host's printed lines and its SQLite settings store into plain structs that tests can
 * compare. The log half works on lines already read: regular expressions pick out player tables
 * and saves, and ReadPosition parses coordinates for both halves. The store half opens the
 * database afresh in each HostStore call and closes it on return, so a call sees what is committed
 * by then and no lock outlives it. Failures come back as empty results, with a message in the
 * optional error string when opening or preparing failed.
 */
#include "tests/e2e/host_view.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <regex>

namespace road {

namespace {

// sqlite3_close refuses while a statement is still open. Functions here therefore declare the
// Statement after the Database, since locals are destroyed in reverse order.
struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Read-only, so the test never takes a write lock from the host it watches.
Database Open(const std::filesystem::path& file, std::string* error) {
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  // SQLite usually returns a handle even when the open fails, so it is owned before the code is
  // checked. The error text belongs to that handle and is copied before it closes.
  Database db(raw);
  if (code != SQLITE_OK) {
    if (error) *error = "cannot open " + file.string() + ": " + (raw ? sqlite3_errmsg(raw) : "no memory");
    return nullptr;
  }
  // The host may be writing: wait up to 3000 ms for its lock instead of failing at once as busy.
  sqlite3_busy_timeout(raw, 3000);
  return db;
}

Statement Prepare(sqlite3* db, const char* sql, std::string* error) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
    if (error) *error = std::string("cannot read the store: ") + sqlite3_errmsg(db);
    return nullptr;
  }
  return Statement(raw);
}

std::optional<std::string> Value(sqlite3* db, const std::string& key, std::string* error) {
  Statement s = Prepare(db, "SELECT value FROM settings WHERE key = ?1", error);
  if (!s) return std::nullopt;
  sqlite3_bind_text(s.get(), 1, key.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
  // A NULL value becomes an empty string, so the key still counts as present; nullopt is kept for
  // no row.
  const unsigned char* text = sqlite3_column_text(s.get(), 0);
  return std::string(text ? reinterpret_cast<const char*>(text) : "");
}

// Leading digits are enough: "12abc" gives 12. Absent, empty, non-numeric or overflowing text
// leaves 0.
int Number(const std::optional<std::string>& text) {
  int n = 0;
  if (text) std::from_chars(text->data(), text->data() + text->size(), n);
  return n;
}

}  // namespace

std::optional<std::vector<TableRow>> LastPlayerTable(const std::vector<std::string>& lines) {
  // The lazy name group may hold spaces, while the id may not: "[a1 Ann Lee score 3 deaths 1 team
  // red]" gives a1, "Ann Lee", 3 and 1. The team part is optional and is not kept.
  static const std::regex row(R"(\[(\S+) (.*?) score (-?\d+) deaths (-?\d+)( team [^\]]*)?\])");
  // Searching from the end makes the first hit the newest table. A table line without entries
  // gives an empty vector, not nullopt.
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    if (line->find("Player table (") == std::string::npos) continue;
    std::vector<TableRow> table;
    for (std::sregex_iterator m(line->begin(), line->end(), row), end; m != end; ++m)
      table.push_back({(*m)[1], (*m)[2], std::stoi((*m)[3]), std::stoi((*m)[4])});
    return table;
  }
  return std::nullopt;
}

bool TableHolds(const std::vector<TableRow>& table, const std::string& name) {
  for (const TableRow& r : table)
    if (r.name == name) return true;
  return false;
}

float Distance(const Position& a, const Position& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Strict on purpose of comparison: "1,2.5,-3" is read, but "1,2", "1, 2,3" and "1,2,3 " are
// refused, because from_chars skips no blanks and nothing may follow the third number.
std::optional<Position> ReadPosition(const std::string& text) {
  float v[3];
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 3; ++i) {
    auto [next, ec] = std::from_chars(at, end, v[i]);
    // from_chars also accepts "inf" and "nan", which would spoil later distance sums.
    if (ec != std::errc() || !std::isfinite(v[i])) return std::nullopt;
    at = next;
    if (i < 2) {
      if (at == end || *at != ',') return std::nullopt;
      ++at;
    }
  }
  if (at != end) return std::nullopt;
  return Position{v[0], v[1], v[2]};
}

std::vector<SaveLine> SaveLines(const std::vector<std::string>& lines, const std::string& name) {
  static const std::regex saved(R"(Saved (.*) \((\S+)\): health (-?\d+) food (-?\d+) water (-?\d+) at (\S+))");
  std::vector<SaveLine> out;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::smatch m;
    if (!std::regex_search(lines[i], m, saved) || m[1] != name) continue;
    std::optional<Position> p = ReadPosition(m[6]);
    if (!p) continue;
    // The index into `lines` is kept so that a caller can tell newer saves from older ones. Lines
    // with an unreadable position were skipped above.
    out.push_back({i, m[1], std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), *p});
  }
  return out;
}

std::optional<std::string> HostStore::Get(const std::string& key, std::string* error) const {
  Database db = Open(file_, error);
  return db ? Value(db.get(), key, error) : std::nullopt;
}

std::vector<std::string> HostStore::KeysStartingWith(const std::string& prefix, std::string* error) const {
  std::vector<std::string> keys;
  Database db = Open(file_, error);
  if (!db) return keys;
  // LIKE would treat '_' in a prefix as a wildcard and ignore ASCII case; comparing substr matches
  // exactly. An empty prefix matches every key.
  Statement s = Prepare(db.get(), "SELECT key FROM settings WHERE substr(key, 1, length(?1)) = ?1", error);
  if (!s) return keys;
  sqlite3_bind_text(s.get(), 1, prefix.c_str(), -1, SQLITE_TRANSIENT);
  while (sqlite3_step(s.get()) == SQLITE_ROW)
    keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
  return keys;
}

std::string HostStore::IntegrityCheck(std::string* error) const {
  Database db = Open(file_, error);
  // An empty result means the check could not run. Otherwise only the first row is returned: "ok",
  // or the first problem found.
  if (!db) return "";
  Statement s = Prepare(db.get(), "PRAGMA integrity_check", error);
  if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return "";
  return reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
}

std::vector<StoredSave> HostStore::SavesOf(const std::string& name, std::string* error) const {
  std::vector<StoredSave> saves;
  Database db = Open(file_, error);
  if (!db) return saves;
  // One read transaction: the eleven keys as one commit left them.
  sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr);
  // The name is the value and the suffix is the rest of the key after the 5 characters of "NAME_":
  // "NAME_7" gives "7". One name under two suffixes gives two saves.
  Statement s = Prepare(db.get(), "SELECT key FROM settings WHERE substr(key, 1, 5) = 'NAME_' AND value = ?1", error);
  std::vector<std::string> suffixes;
  if (s) {
    sqlite3_bind_text(s.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s.get()) == SQLITE_ROW)
      suffixes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)) + 5);
  }
  for (const std::string& suffix : suffixes) {
    StoredSave save;
    save.suffix = suffix;
    // Notes each absent key, so a missing value can be told from a stored empty string or 0.
    auto read = [&](const std::string& key) {
      std::optional<std::string> v = Value(db.get(), key, error);
      if (!v) save.missingKeys.push_back(key);
      return v;
    };
    // These four are checked for presence only; the seven reads below also keep their values. Some
    // keys join the suffix without an underscore.
    for (const char* key : {"PLAYER_", "NAME_", "CHARACTERKEY_", "FPSINDEX"}) read(key + suffix);
    save.items = read("ITEM_" + suffix).value_or("");
    save.equipment = read("EQUIP_" + suffix).value_or("");
    save.positionText = read("POS" + suffix).value_or("");
    // Stays nullopt for missing or malformed text; positionText keeps the raw form for Describe.
    save.position = ReadPosition(save.positionText);
    save.level = read("LEVELNAME" + suffix).value_or("");
    save.food = Number(read("FOOD" + suffix));
    save.water = Number(read("WATER" + suffix));
    save.health = Number(read("HEALTH" + suffix));
    saves.push_back(std::move(save));
  }
  sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
  return saves;
}

std::string Describe(const StoredSave& s) {
  std::string text = "save " + s.suffix + ": level '" + s.level + "' at " + s.positionText + " health " +
                     std::to_string(s.health) + " food " + std::to_string(s.food) + " water " +
                     std::to_string(s.water) + " items '" + s.items + "'";
  for (const std::string& k : s.missingKeys) text += " [missing " + k + "]";
  return text;
}

// Pairs the first two '|' sections by index and adds the counts of matching ids. For
// "BK0,AM1,BK0,|2,30,1,|" and BK0 that is 2 + 1 = 3. A value without its closing comma is dropped.
int CountOf(const std::string& text, const std::string& id) {
  auto values = [](const std::string& list) {
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t comma; (comma = list.find(',', at)) != std::string::npos; at = comma + 1)
      out.push_back(list.substr(at, comma - at));
    return out;
  };
  const size_t bar = text.find('|');
  if (bar == std::string::npos) return 0;
  const size_t bar2 = text.find('|', bar + 1);
  std::vector<std::string> ids = values(text.substr(0, bar));
  std::vector<std::string> counts = values(text.substr(bar + 1, bar2 == std::string::npos ? std::string::npos : bar2 - bar - 1));
  int total = 0;
  // Stops at the shorter list, so an id without a count adds nothing.
  for (size_t i = 0; i < ids.size() && i < counts.size(); ++i)
    if (ids[i] == id) total += Number(counts[i]);
  return total;
}

}  // namespace road
