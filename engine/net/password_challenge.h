#pragma once
// The handshake's password check: the server sends the match's salt and random bytes, the
// client answers with a keyed hash of the bytes (libsodium crypto_auth), so the password
// itself never crosses the wire. The key comes from a slow salted hash (Argon2id), so a
// captured handshake is no cheap offline guessing table; each side derives it once, off the
// frame (PasswordKeyTask).
#include <array>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/messages.h"

namespace engine {

using ChallengeBytes = std::array<std::uint8_t, kChallengeSize>;
using PasswordSalt = std::array<std::uint8_t, kPasswordSaltSize>;
using PasswordKey = std::array<std::uint8_t, 32>;

ChallengeBytes MakeChallenge();
PasswordSalt MakePasswordSalt();
// Tens of milliseconds and tens of MiB: never on a frame's path. False when out of memory.
bool DerivePasswordKey(std::string_view password, const PasswordSalt& salt, PasswordKey& key);
ChallengeBytes AnswerChallenge(const ChallengeBytes& challenge, const PasswordKey& key);
bool CheckChallengeAnswer(const ChallengeBytes& challenge, const ChallengeBytes& answer, const PasswordKey& key);

// A key derived on a worker thread; polled each frame.
class PasswordKeyTask {
 public:
  void Start(std::string password, const PasswordSalt& salt);
  void Reset();
  bool started() const { return started_; }
  const PasswordSalt& salt() const { return salt_; }
  // Null until derived (and when the derivation failed: see failed()).
  const PasswordKey* Poll();
  bool failed() const { return failed_; }

 private:
  bool started_ = false;
  bool failed_ = false;
  PasswordSalt salt_{};
  std::future<std::optional<PasswordKey>> future_;
  std::optional<PasswordKey> key_;
};

}  // namespace engine
