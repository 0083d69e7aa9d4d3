#pragma once
// The persistent key-value store for settings and saves: integers, floats and strings by key.
//
// A key holds one value; setting it with another type replaces it. A missing key, or one that
// holds another type, reads as the caller's default. Outside a transaction every set is its
// own write; inside one, a multi-key save lands whole or not at all.
//
// Backed by an SQLite file, or by memory for tests and as the fallback when no file can be
// used. A damaged file is moved aside and replaced, with a log line; the game keeps running.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Log;

namespace store {
class SettingsDatabase;
}

class SettingsStore {
 public:
  class Transaction;

  explicit SettingsStore(Log& log);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Opens (or makes, with its missing parent folders) the file at path. Returns true when the
  // file is in use; false when the store fell back to memory (the log says why).
  bool Open(const std::string& path);
  void OpenInMemory();
  // Rolls back a transaction still open, with an error line.
  void Close();

  bool isOpen() const;
  bool inMemory() const { return isOpen() && path_.empty(); }
  // The file in use; empty in memory or when closed.
  const std::string& path() const { return path_; }

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  void SetInt(std::string_view key, int value);
  // NaN cannot be stored (SQLite would keep it as NULL): refused with an error line.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  [[nodiscard]] Transaction BeginTransaction();

 private:
  void FallBackToMemory();
  // A write runs between these two; what names it in log lines ("write \"key\"").
  bool BeforeWrite(const std::string& what);
  void AfterWrite(bool ok, const std::string& what);
  void EnterTransaction();
  bool LeaveTransaction(std::uint64_t session, bool keep);

  Log& log_;
  std::unique_ptr<store::SettingsDatabase> db_;
  std::string path_;
  // Bumped on every close (opening closes first), so a scope begun on an earlier connection
  // finishes as a no-op.
  std::uint64_t session_ = 0;
  int depth_ = 0;
  bool transactionBegun_ = false;
  bool transactionDoomed_ = false;
};

// A transaction scope. Scopes nest; only the outermost one writes. A scope that ends without
// Commit() rolls back the whole transaction it belongs to, at the end of the outermost scope.
// A scope must not outlive its store.
class SettingsStore::Transaction {
 public:
  explicit Transaction(SettingsStore& store);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Ends this scope keeping its writes. Returns false when the transaction will not (or, for
  // the outermost scope, did not) land; repeated calls do nothing and return false.
  bool Commit();
  // Ends this scope dropping the whole transaction.
  void Rollback();

 private:
  SettingsStore& store_;
  std::uint64_t session_;
  bool finished_ = false;
};

}  // namespace engine
