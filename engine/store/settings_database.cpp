#include "engine/store/settings_database.h"

#include <type_traits>

namespace engine::store {

namespace {

// A lock held by another process of the game (a second window, a crashed one being reaped)
// usually clears quickly; waiting a little beats treating the file as unusable.
constexpr int kBusyWaitMilliseconds = 2000;

// The value column has no declared type on purpose: SQLite then keeps each value as bound
// (INTEGER, REAL or TEXT) and the type tells the typed getters what a key holds.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value)";

constexpr const char* kQueries[] = {
    "SELECT value FROM settings WHERE key = ?1",
    "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)",
    "SELECT 1 FROM settings WHERE key = ?1",
    "DELETE FROM settings WHERE key = ?1",
    "DELETE FROM settings",
    // IMMEDIATE takes the write lock up front, so a transaction never fails half way on
    // upgrading a read lock.
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};

OpenStatus Classify(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return OpenStatus::Corrupt;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return OpenStatus::Busy;
    default:
      return OpenStatus::CannotOpen;
  }
}

// An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  const char* data = text.empty() ? "" : text.data();
  return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

bool StepDone(sqlite3_stmt* statement) {
  const int code = sqlite3_step(statement);
  return code == SQLITE_DONE || code == SQLITE_ROW;
}

}  // namespace

OpenResult SettingsDatabase::OpenFile(const std::filesystem::path& path) { return Setup(path.c_str(), true); }

OpenResult SettingsDatabase::OpenMemory() { return Setup(":memory:", false); }

OpenResult SettingsDatabase::Setup(const char* filename, bool isFile) {
  Close();
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(filename, &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);  // owned even on failure: SQLite hands back a handle carrying the message
  if (code != SQLITE_OK) return Failure(Classify(code), "cannot open");
  sqlite3_busy_timeout(db_.get(), kBusyWaitMilliseconds);

  if (isFile) {
    // Only reads until the file is known to be sound, so a damaged one is kept as it was found.
    OpenResult check = CheckFile();
    if (check.status != OpenStatus::Ok) return check;
    // WAL: a writer killed mid-transaction leaves the committed state intact, and a reader in
    // another process never blocks the writer. NORMAL sync is still atomic under WAL; only the
    // last commits before a power cut can be lost, never a torn one.
    if (sqlite3_exec(db_.get(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
      return Failure(Classify(sqlite3_errcode(db_.get())), "cannot set up journaling");
  }
  if (sqlite3_exec(db_.get(), kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK)
    return Failure(Classify(sqlite3_errcode(db_.get())), "cannot create the settings table");
  return PrepareAll();
}

OpenResult SettingsDatabase::CheckFile() {
  // Asked for read-write, SQLite quietly opens a file it may not write read-only.
  if (sqlite3_db_readonly(db_.get(), "main") == 1) {
    Close();
    return {OpenStatus::CannotOpen, "the file is read-only"};
  }

  int code = SQLITE_OK;
  const std::optional<std::string> verdict = QueryText("PRAGMA quick_check", &code);
  if (!verdict) return Failure(Classify(code), "cannot read");
  if (*verdict != "ok") {
    Close();
    return {OpenStatus::Corrupt, "quick_check says: " + *verdict};
  }

  const std::optional<std::string> hasTable =
      QueryText("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", &code);
  if (!hasTable) return Failure(Classify(code), "cannot read");
  return *hasTable == "0" ? OpenResult{} : ScanTable();
}

std::optional<std::string> SettingsDatabase::QueryText(const char* sql, int* code) {
  sqlite3_stmt* raw = nullptr;
  *code = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
  if (*code != SQLITE_OK) return std::nullopt;
  StatementHandle statement(raw);
  *code = sqlite3_step(statement.get());
  if (*code != SQLITE_ROW) return std::nullopt;
  const unsigned char* text = sqlite3_column_text(statement.get(), 0);
  return std::string(text ? reinterpret_cast<const char*>(text) : "");
}

OpenResult SettingsDatabase::PrepareAll() {
  static_assert(std::extent_v<decltype(kQueries)> == kQueryCount);
  for (int i = 0; i < kQueryCount; ++i) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db_.get(), kQueries[i], -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
      // A settings table of some other shape: as good as unreadable.
      return Failure(OpenStatus::Corrupt, "the settings table is unreadable");
    }
    statements_[i].reset(raw);
  }
  return {};
}

OpenResult SettingsDatabase::ScanTable() {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_.get(), "SELECT key, value FROM settings", -1, &raw, nullptr) != SQLITE_OK)
    return Failure(OpenStatus::Corrupt, "the settings table is unreadable");
  StatementHandle scan(raw);
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(scan.get())) == SQLITE_ROW) {
  }
  if (code != SQLITE_DONE) {
    const OpenStatus status = Classify(code) == OpenStatus::Busy ? OpenStatus::Busy : OpenStatus::Corrupt;
    scan.reset();
    return Failure(status, "the settings table is unreadable");
  }
  return {};
}

OpenResult SettingsDatabase::Failure(OpenStatus status, std::string_view what) {
  std::string reason(what);
  if (db_) {
    reason += ": ";
    reason += sqlite3_errmsg(db_.get());
  }
  Close();
  return {status, std::move(reason)};
}

void SettingsDatabase::Close() {
  for (auto& statement : statements_) statement.reset();
  db_.reset();  // an open transaction is rolled back by SQLite here
}

bool SettingsDatabase::Read(std::string_view key, std::optional<StoredValue>* value) {
  value->reset();
  if (!db_) return false;
  StatementUse use(statements_[kSelect].get());
  sqlite3_stmt* statement = use.get();
  if (BindText(statement, 1, key) != SQLITE_OK) return false;
  const int code = sqlite3_step(statement);
  if (code == SQLITE_DONE) return true;
  if (code != SQLITE_ROW) return false;
  switch (sqlite3_column_type(statement, 0)) {
    case SQLITE_INTEGER:
      value->emplace(std::in_place_index<0>, sqlite3_column_int64(statement, 0));
      break;
    case SQLITE_FLOAT:
      value->emplace(std::in_place_index<1>, sqlite3_column_double(statement, 0));
      break;
    case SQLITE_TEXT: {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      const int size = sqlite3_column_bytes(statement, 0);
      if (!text && sqlite3_errcode(db_.get()) == SQLITE_NOMEM) return false;
      value->emplace(std::in_place_index<2>, text ? reinterpret_cast<const char*>(text) : "",
                     static_cast<std::size_t>(size));
      break;
    }
    default:
      break;  // NULL or BLOB: written by something else, never by us
  }
  return true;
}

bool SettingsDatabase::Write(std::string_view key, const StoredValue& value) {
  if (!db_) return false;
  StatementUse use(statements_[kUpsert].get());
  sqlite3_stmt* statement = use.get();
  if (BindText(statement, 1, key) != SQLITE_OK) return false;
  int bound = SQLITE_OK;
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    bound = sqlite3_bind_int64(statement, 2, *number);
  } else if (const auto* real = std::get_if<double>(&value)) {
    bound = sqlite3_bind_double(statement, 2, *real);
  } else {
    bound = BindText(statement, 2, std::get<std::string>(value));
  }
  return bound == SQLITE_OK && StepDone(statement);
}

bool SettingsDatabase::Contains(std::string_view key, bool* found) {
  *found = false;
  if (!db_) return false;
  StatementUse use(statements_[kExists].get());
  if (BindText(use.get(), 1, key) != SQLITE_OK) return false;
  const int code = sqlite3_step(use.get());
  *found = code == SQLITE_ROW;
  return code == SQLITE_ROW || code == SQLITE_DONE;
}

bool SettingsDatabase::Remove(std::string_view key) {
  if (!db_) return false;
  StatementUse use(statements_[kDelete].get());
  return BindText(use.get(), 1, key) == SQLITE_OK && StepDone(use.get());
}

bool SettingsDatabase::RemoveAll() { return RunCached(kDeleteAll); }
bool SettingsDatabase::Begin() { return RunCached(kBegin); }
bool SettingsDatabase::Commit() { return RunCached(kCommit); }
bool SettingsDatabase::Rollback() { return RunCached(kRollback); }

bool SettingsDatabase::RunCached(Query query) {
  if (!db_) return false;
  StatementUse use(statements_[query].get());
  return StepDone(use.get());
}

bool SettingsDatabase::autocommit() const { return !db_ || sqlite3_get_autocommit(db_.get()) != 0; }

std::string SettingsDatabase::error() const { return db_ ? sqlite3_errmsg(db_.get()) : "the store is not open"; }

}  // namespace engine::store
