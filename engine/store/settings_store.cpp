/*
 * Keeps typed values by key in a SettingsDatabase and adds what that class leaves to its callers:
 * recovery, logging and nested transactions. Opening tries the file, then a fresh file after
 * moving a bad one aside, then memory. Reads go through Lookup and turn failures into defaults;
 * writes run between BeforeWrite and AfterWrite, which share the depth and the begun and doomed
 * flags with the transaction scopes. Only the outermost scope sends BEGIN and COMMIT or ROLLBACK
 * to the database.
 */
#include "engine/store/settings_store.h"

#include <climits>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/runtime/log.h"
#include "engine/store/corrupt_file.h"
#include "engine/store/settings_database.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using store::StoredValue;

constexpr std::string_view kPrefix = "settings store: ";
constexpr std::string_view kInMemory = "; keeping settings in memory for this session";

std::string Quoted(std::string_view key) {
  std::string text = "\"";
  text += key;
  text += '"';
  return text;
}

// Empty for a closed store, a failed read, a missing key and a value of a foreign type. Only the
// first two are logged, since a missing key is normal.
std::optional<StoredValue> Lookup(store::SettingsDatabase& db, Log& log, std::string_view key) {
  std::optional<StoredValue> value;
  if (!db.isOpen()) {
    log.Error(std::string(kPrefix) + "not open; " + Quoted(key) + " reads as its default");
  } else if (!db.Read(key, &value)) {
    log.Error(std::string(kPrefix) + "cannot read " + Quoted(key) + ": " + db.error());
  }
  return value;
}

// Matches the exact type and converts nothing: a key set with SetFloat to 2 is a double, so GetInt
// on it gives the default. The pointer leads into value, which must outlive it.
template <class T>
const T* Held(const std::optional<StoredValue>& value) {
  return value ? std::get_if<T>(&*value) : nullptr;
}

}  // namespace

SettingsStore::SettingsStore(Log& log) : log_(log), db_(std::make_unique<store::SettingsDatabase>()) {}

SettingsStore::~SettingsStore() { Close(); }

bool SettingsStore::Open(const std::string& path) {
  // Closing first ends any transaction on the old connection and makes its scopes stale, even if
  // the new path turns out unusable.
  Close();
  std::error_code error;
  fs::path file = path.empty() ? fs::path() : fs::absolute(path, error);
  if (file.empty() || error) {
    log_.Error(std::string(kPrefix) + "cannot use the path " + Quoted(path) + std::string(kInMemory));
    FallBackToMemory();
    return false;
  }
  // Absolute, so SQLite never reads the name as ":memory:" or a "file:" URI.
  file = file.lexically_normal();

  fs::create_directories(file.parent_path(), error);
  if (error) {
    log_.Error(std::string(kPrefix) + "cannot make the folder " + file.parent_path().string() + " (" +
               error.message() + ")" + std::string(kInMemory));
    FallBackToMemory();
    return false;
  }

  // Must be asked before OpenFile, which creates a missing file. Afterwards a file that was there
  // before could not be told from one just made.
  const bool existed = fs::exists(fs::symlink_status(file, error));
  store::OpenResult result = db_->OpenFile(file);
  if (result.status == store::OpenStatus::Ok) {
    path_ = file.string();
    return true;
  }
  if (result.status == store::OpenStatus::Busy) {
    // Someone else is using a file that may be perfectly fine: never move it away.
    log_.Error(std::string(kPrefix) + file.string() + " is locked by another process (" + result.reason + ")" +
               std::string(kInMemory));
    FallBackToMemory();
    return false;
  }
  if (!existed) {
    log_.Error(std::string(kPrefix) + "cannot make " + file.string() + " (" + result.reason + ")" +
               std::string(kInMemory));
    FallBackToMemory();
    return false;
  }

  // Here the file existed and the status is Corrupt or CannotOpen. OpenFile has already closed its
  // connection on failure, so nothing of ours holds the file while it is renamed.
  const fs::path aside = store::CorruptAsidePath(file, std::time(nullptr));
  std::string moveError;
  if (!store::MoveAside(file, aside, &moveError)) {
    log_.Error(std::string(kPrefix) + file.string() + " is unusable (" + result.reason +
               ") and cannot be moved aside (" + moveError + ")" + std::string(kInMemory));
    FallBackToMemory();
    return false;
  }
  log_.Error(std::string(kPrefix) + file.string() + " is unusable (" + result.reason + "); moved it to " +
             aside.string() + " and started a fresh one");

  // One retry only, on the name that is now free. path_ is set just on success, because inMemory()
  // takes an open store with an empty path to be in memory.
  result = db_->OpenFile(file);
  if (result.status == store::OpenStatus::Ok) {
    path_ = file.string();
    return true;
  }
  log_.Error(std::string(kPrefix) + "cannot make a fresh " + file.string() + " (" + result.reason + ")" +
             std::string(kInMemory));
  FallBackToMemory();
  return false;
}

void SettingsStore::OpenInMemory() {
  Close();
  FallBackToMemory();
}

// Does not reset the transaction state or the session, so callers run Close first. If memory fails
// too, the store stays closed: reads give defaults and writes are dropped with a log line.
void SettingsStore::FallBackToMemory() {
  path_.clear();
  const store::OpenResult result = db_->OpenMemory();
  if (result.status != store::OpenStatus::Ok)
    log_.Error(std::string(kPrefix) + "cannot open even in memory (" + result.reason + "); nothing will be kept");
}

void SettingsStore::Close() {
  // Has to come before db_->Close(): without a connection autocommit() is true and the lost writes
  // would go unreported.
  if (depth_ > 0 && transactionBegun_ && !db_->autocommit())
    log_.Error(std::string(kPrefix) + "closed inside a transaction; its writes were rolled back");
  db_->Close();
  path_.clear();
  // Scopes still alive no longer count. Without this reset, the next scope would take itself for a
  // nested one and never send BEGIN.
  depth_ = 0;
  transactionBegun_ = false;
  transactionDoomed_ = false;
  ++session_;
}

bool SettingsStore::isOpen() const { return db_->isOpen(); }

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const auto value = Lookup(*db_, log_, key);
  const std::int64_t* number = Held<std::int64_t>(value);
  // A wider integer (written by something else) is not an int: the default is safer than a wrap.
  if (!number || *number < INT_MIN || *number > INT_MAX) return defaultValue;
  return static_cast<int>(*number);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto value = Lookup(*db_, log_, key);
  const double* real = Held<double>(value);
  // Converting a double beyond float's range is undefined; infinities convert fine.
  if (!real || (std::isfinite(*real) && std::fabs(*real) > std::numeric_limits<float>::max())) return defaultValue;
  return static_cast<float>(*real);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto value = Lookup(*db_, log_, key);
  // A stored empty string is still a held value and is returned as such, not replaced by the
  // default.
  if (!Held<std::string>(value)) return std::string(defaultValue);
  return std::get<std::string>(std::move(*value));
}

void SettingsStore::SetInt(std::string_view key, int value) {
  const std::string what = "write " + Quoted(key);
  // The index picks the integer alternative, so the value is stored as INTEGER, the type GetInt
  // looks for.
  if (BeforeWrite(what)) AfterWrite(db_->Write(key, StoredValue(std::in_place_index<0>, value)), what);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
  const std::string what = "write " + Quoted(key);
  // Checked ahead of BeforeWrite and AfterWrite, so a refused value does not doom an open
  // transaction. Infinities pass.
  if (std::isnan(value)) {
    log_.Error(std::string(kPrefix) + "refused to " + what + ": the value is not a number");
    return;
  }
  if (BeforeWrite(what)) AfterWrite(db_->Write(key, StoredValue(std::in_place_index<1>, value)), what);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  const std::string what = "write " + Quoted(key);
  if (BeforeWrite(what)) AfterWrite(db_->Write(key, StoredValue(std::in_place_index<2>, value)), what);
}

// True for a value of any type, so a key can exist while a getter of another type still returns
// its default.
bool SettingsStore::HasKey(std::string_view key) const {
  if (!db_->isOpen()) {
    log_.Error(std::string(kPrefix) + "not open; " + Quoted(key) + " reads as missing");
    return false;
  }
  bool found = false;
  if (!db_->Contains(key, &found))
    log_.Error(std::string(kPrefix) + "cannot read " + Quoted(key) + ": " + db_->error());
  return found;
}

void SettingsStore::DeleteKey(std::string_view key) {
  const std::string what = "delete " + Quoted(key);
  // Deleting a missing key counts as success: the statement finishes normally with no row changed.
  if (BeforeWrite(what)) AfterWrite(db_->Remove(key), what);
}

void SettingsStore::DeleteAll() {
  const std::string what = "delete every key";
  if (BeforeWrite(what)) AfterWrite(db_->RemoveAll(), what);
}

bool SettingsStore::BeforeWrite(const std::string& what) {
  if (!db_->isOpen()) {
    log_.Error(std::string(kPrefix) + "not open; dropped the " + what);
    return false;
  }
  // With no scope open SQLite commits each statement by itself, so there is no transaction state
  // to check.
  if (depth_ == 0) return true;
  if (transactionBegun_ && db_->autocommit()) {
    // SQLite ends a transaction by itself after some I/O failures. Writing on would commit
    // each value alone, the very thing the transaction was for.
    log_.Error(std::string(kPrefix) + "the open transaction was lost to an earlier failure");
    // Clearing the flag makes the loss logged once. Later writes stop at the next check, and
    // LeaveTransaction returns false without a second report.
    transactionBegun_ = false;
    transactionDoomed_ = true;
  }
  if (!transactionBegun_) {
    log_.Error(std::string(kPrefix) + "dropped the " + what + ": its transaction is not running");
    return false;
  }
  return true;
}

void SettingsStore::AfterWrite(bool ok, const std::string& what) {
  if (ok) return;
  log_.Error(std::string(kPrefix) + "cannot " + what + ": " + db_->error());
  // One failed write spoils the whole group: the outermost scope will roll back even if it ends
  // with Commit().
  if (depth_ > 0) transactionDoomed_ = true;
}

SettingsStore::Transaction SettingsStore::BeginTransaction() { return Transaction(*this); }

void SettingsStore::EnterTransaction() {
  // Counted even when BEGIN fails below, because every scope calls LeaveTransaction once and the
  // depth must balance. Nested scopes share the outer one's flags.
  if (++depth_ > 1) return;
  transactionBegun_ = false;
  transactionDoomed_ = false;
  if (!db_->isOpen()) {
    log_.Error(std::string(kPrefix) + "not open; a transaction cannot begin");
    return;
  }
  transactionBegun_ = db_->Begin();
  if (!transactionBegun_) log_.Error(std::string(kPrefix) + "cannot begin a transaction: " + db_->error());
}

// Example with two scopes: the inner one rolls back, which sets doomed and takes the depth from 2
// to 1. The outer one then commits, the depth reaches 0, doomed is still set, so ROLLBACK runs and
// Commit() returns false.
bool SettingsStore::LeaveTransaction(std::uint64_t session, bool keep) {
  if (session != session_ || depth_ == 0) return false;  // the store was closed meanwhile
  if (!keep) transactionDoomed_ = true;
  // For an inner scope true only means nothing has failed so far; the outermost scope can still
  // fail to commit.
  if (--depth_ > 0) return transactionBegun_ && !transactionDoomed_;

  // Copied and cleared up front, so each return below leaves the flags ready for the next
  // transaction.
  const bool begun = transactionBegun_;
  const bool doomed = transactionDoomed_;
  transactionBegun_ = false;
  transactionDoomed_ = false;
  if (!begun) return false;
  // SQLite may have ended the transaction itself, and then there is nothing left to commit or roll
  // back.
  if (db_->autocommit()) {
    log_.Error(std::string(kPrefix) + "the transaction was lost to an earlier failure");
    return false;
  }
  if (doomed) {
    if (db_->Rollback()) {
      log_.Info(std::string(kPrefix) + "transaction rolled back");
    } else {
      log_.Error(std::string(kPrefix) + "cannot roll back: " + db_->error());
    }
    return false;
  }
  if (db_->Commit()) return true;
  log_.Error(std::string(kPrefix) + "cannot commit, the transaction is rolled back: " + db_->error());
  // A failed COMMIT, on a busy database for instance, can leave the transaction open. Later writes
  // would then land inside it without ever being committed.
  if (!db_->autocommit()) db_->Rollback();
  return false;
}

SettingsStore::Transaction::Transaction(SettingsStore& store) : store_(store), session_(store.session_) {
  store_.EnterTransaction();
}

SettingsStore::Transaction::~Transaction() {
  // Reached on an early return or an exception before Commit(): the scope counts as a rollback.
  if (!finished_) store_.LeaveTransaction(session_, false);
}

bool SettingsStore::Transaction::Commit() {
  if (finished_) return false;
  // Set before leaving, so neither a second call nor the destructor lowers the depth again.
  finished_ = true;
  return store_.LeaveTransaction(session_, true);
}

void SettingsStore::Transaction::Rollback() {
  if (finished_) return;
  finished_ = true;
  store_.LeaveTransaction(session_, false);
}

}  // namespace engine
