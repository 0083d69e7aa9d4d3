#pragma once
// Private to engine/store: one SQLite connection holding the settings table, its health check
// on open and its cached statements. Knows nothing about recovery or logging; callers decide.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/store/sqlite_handles.h"

namespace engine::store {

using StoredValue = std::variant<std::int64_t, double, std::string>;

enum class OpenStatus {
  Ok,
  Busy,        // another process holds a lock: the file may be fine, leave it alone
  CannotOpen,  // the file cannot be opened or written
  Corrupt,     // not a database, damaged, or the table is unreadable
};

struct OpenResult {
  OpenStatus status = OpenStatus::Ok;
  std::string reason;  // empty when Ok
};

class SettingsDatabase {
 public:
  SettingsDatabase() = default;
  SettingsDatabase(const SettingsDatabase&) = delete;
  SettingsDatabase& operator=(const SettingsDatabase&) = delete;

  OpenResult OpenFile(const std::filesystem::path& path);
  OpenResult OpenMemory();
  void Close();
  bool isOpen() const { return db_ != nullptr; }

  // Each returns false on an SQL failure; error() then says why.
  // Read leaves value empty for a missing key and for one holding a type we never write.
  bool Read(std::string_view key, std::optional<StoredValue>* value);
  bool Write(std::string_view key, const StoredValue& value);
  bool Contains(std::string_view key, bool* found);
  bool Remove(std::string_view key);
  bool RemoveAll();

  bool Begin();
  bool Commit();
  bool Rollback();
  // False while an SQL transaction is open. SQLite ends one by itself after some failures.
  bool autocommit() const;

  std::string error() const;

 private:
  enum Query { kSelect, kUpsert, kExists, kDelete, kDeleteAll, kBegin, kCommit, kRollback, kQueryCount };

  OpenResult Setup(const char* filename, bool isFile);
  OpenResult CheckFile();
  OpenResult PrepareAll();
  OpenResult ScanTable();
  // First column of the first row; empty on failure, with the SQLite result code in *code.
  std::optional<std::string> QueryText(const char* sql, int* code);
  bool RunCached(Query query);
  OpenResult Failure(OpenStatus status, std::string_view what);

  // Declared first so statements are finalized before the connection closes.
  DatabaseHandle db_;
  std::array<StatementHandle, kQueryCount> statements_;
};

}  // namespace engine::store
