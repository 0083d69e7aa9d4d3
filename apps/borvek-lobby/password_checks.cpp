/*
 * Each call here takes one of a fixed number of turns from free_, runs libsodium without holding
 * mutex_, and gives the turn back before it looks at the result, so no return path keeps one.
 */
#include "apps/borvek-lobby/password_checks.h"

#include <sodium.h>

namespace borvek::lobby {

// A negative count becomes 0, and then every Hash and Verify ends as Busy once the wait is over.
PasswordChecks::PasswordChecks(int concurrent, std::chrono::milliseconds wait)
    : free_(concurrent < 0 ? 0 : concurrent), wait_(wait) {}

PasswordHash PasswordChecks::Hash(std::string_view password) {
  if (!Acquire()) return {PasswordOutcome::Busy, {}};
  char out[crypto_pwhash_STRBYTES];
  const int failed = crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                       crypto_pwhash_MEMLIMIT_INTERACTIVE);
  Release();
  if (failed != 0) return {PasswordOutcome::Failed, {}};
  return {PasswordOutcome::Match, std::string(out)};
}

PasswordOutcome PasswordChecks::Verify(const std::string& hash, std::string_view password) {
  if (!Acquire()) return PasswordOutcome::Busy;
  const int failed = crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size());
  Release();
  return failed == 0 ? PasswordOutcome::Match : PasswordOutcome::Mismatch;
}

bool PasswordChecks::Acquire() {
  std::unique_lock lock(mutex_);
  // The predicate is tested before any waiting, so a free turn is taken even with a zero wait.
  if (!freed_.wait_for(lock, wait_, [this] { return free_ > 0; })) return false;
  --free_;
  return true;
}

void PasswordChecks::Release() {
  {
    std::lock_guard lock(mutex_);
    ++free_;
  }
  freed_.notify_one();
}

}  // namespace borvek::lobby
