#pragma once
// Salted password hashes (libsodium crypto_pwhash_str, interactive limits). Each hash or check
// costs tens of milliseconds and 64 MiB, so only a few run at once; a caller that cannot get a
// turn within the wait is told the service is busy instead of queueing without bound.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>

namespace borvek::lobby {

enum class PasswordOutcome { Match, Mismatch, Busy, Failed };

struct PasswordHash {
  PasswordOutcome outcome = PasswordOutcome::Failed;  // Match when `hash` holds the result
  std::string hash;
};

class PasswordChecks {
 public:
  PasswordChecks(int concurrent, std::chrono::milliseconds wait);

  PasswordHash Hash(std::string_view password);
  PasswordOutcome Verify(const std::string& hash, std::string_view password);

 private:
  bool Acquire();
  void Release();

  std::mutex mutex_;
  std::condition_variable freed_;
  int free_;
  std::chrono::milliseconds wait_;
};

}  // namespace borvek::lobby
