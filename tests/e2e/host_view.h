#pragma once
// What a host's operator can see of a match from outside the process: the player table the
// host prints with --verbose, the save lines it prints, and its settings store read with SQLite.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace road {

struct TableRow {
  std::string id;
  std::string name;
  int score = 0;
  int deaths = 0;
};

// The last "Player table (N): [...]" line among `lines`; nullopt when none was printed.
std::optional<std::vector<TableRow>> LastPlayerTable(const std::vector<std::string>& lines);
bool TableHolds(const std::vector<TableRow>& table, const std::string& name);

struct Position {
  float x = 0, y = 0, z = 0;
};
float Distance(const Position& a, const Position& b);
std::optional<Position> ReadPosition(const std::string& text);

// One "Saved NAME (ID): health H food F water W at X,Y,Z" line of a verbose host.
struct SaveLine {
  size_t line = 0;
  std::string name;
  int health = 0, food = 0, water = 0;
  Position position;
};
std::vector<SaveLine> SaveLines(const std::vector<std::string>& lines, const std::string& name);

// One player's save as the host's store holds it (the eleven keys that share a suffix).
struct StoredSave {
  std::string suffix;
  std::vector<std::string> missingKeys;  // empty when the save is whole
  std::string level;
  std::string items;
  std::string equipment;
  std::string positionText;
  std::optional<Position> position;
  int health = 0, food = 0, water = 0;
  bool whole() const { return missingKeys.empty(); }
};

class HostStore {
 public:
  explicit HostStore(std::filesystem::path dataFolder) : file_(std::move(dataFolder) / "settings.db") {}

  bool exists() const { return std::filesystem::exists(file_); }
  std::optional<std::string> Get(const std::string& key, std::string* error = nullptr) const;
  // Every save whose name key holds `name`, read in one transaction.
  std::vector<StoredSave> SavesOf(const std::string& name, std::string* error = nullptr) const;
  // Every key that begins with `prefix`.
  std::vector<std::string> KeysStartingWith(const std::string& prefix, std::string* error = nullptr) const;
  // SQLite's own check of the file: "ok" when it is sound.
  std::string IntegrityCheck(std::string* error = nullptr) const;

 private:
  std::filesystem::path file_;
};

std::string Describe(const StoredSave& save);

// How many of catalogue item `id` (e.g. "BK0") an inventory text ("ids|counts|tags|shortcuts",
// every value followed by ",") holds, over all its entries; 0 for a text it cannot read.
int CountOf(const std::string& inventoryText, const std::string& id);

}  // namespace road
