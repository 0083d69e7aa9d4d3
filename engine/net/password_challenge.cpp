/*
 * Draws random challenges and salts, stretches a password into a key, and uses that key to answer
 * or verify a challenge through libsodium. Both ends must derive from the same password and salt,
 * or the answers will not match. PasswordKeyTask runs the derivation on its own thread: Start
 * launches it, Poll collects the result, and Reset returns the task to idle.
 */
#include "engine/net/password_challenge.h"

#include <sodium.h>

#include <chrono>

namespace engine {
namespace {

// crypto_auth writes its tag without being told a buffer size, so the array must be exactly this
// long.
static_assert(crypto_auth_BYTES == kChallengeSize);
static_assert(crypto_auth_KEYBYTES == std::tuple_size_v<PasswordKey>);
static_assert(crypto_pwhash_SALTBYTES == kPasswordSaltSize);

// Argon2id with libsodium's interactive time cost and half its memory, so that a small host
// stays small while it derives.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
// Both limits feed into the derived key, so client and server must be built with the same values.
constexpr std::size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE / 2;

void EnsureSodium() {
  // Safe to call repeatedly and from several threads; later calls return at once.
  if (sodium_init() < 0) return;
}

}  // namespace

ChallengeBytes MakeChallenge() {
  EnsureSodium();
  ChallengeBytes bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  return bytes;
}

PasswordSalt MakePasswordSalt() {
  EnsureSodium();
  PasswordSalt salt{};
  randombytes_buf(salt.data(), salt.size());
  return salt;
}

bool DerivePasswordKey(std::string_view password, const PasswordSalt& salt, PasswordKey& key) {
  EnsureSodium();
  return crypto_pwhash(key.data(), key.size(), password.data(), password.size(), salt.data(), kOpsLimit, kMemLimit,
                       crypto_pwhash_ALG_ARGON2ID13) == 0;
}

ChallengeBytes AnswerChallenge(const ChallengeBytes& challenge, const PasswordKey& key) {
  EnsureSodium();
  ChallengeBytes mac{};
  crypto_auth(mac.data(), challenge.data(), challenge.size(), key.data());
  return mac;
}

bool CheckChallengeAnswer(const ChallengeBytes& challenge, const ChallengeBytes& answer, const PasswordKey& key) {
  EnsureSodium();
  return crypto_auth_verify(answer.data(), challenge.data(), challenge.size(), key.data()) == 0;
}

void PasswordKeyTask::Start(std::string password, const PasswordSalt& salt) {
  Reset();
  started_ = true;
  salt_ = salt;
  future_ = std::async(std::launch::async, [password = std::move(password), salt]() mutable {
    PasswordKey key{};
    const bool ok = DerivePasswordKey(password, salt, key);
    sodium_memzero(password.data(), password.size());
    return ok ? std::optional<PasswordKey>(key) : std::nullopt;
  });
}

void PasswordKeyTask::Reset() {
  // Blocks until a running derivation ends, since it cannot be cancelled.
  if (future_.valid()) future_.wait();
  future_ = {};
  key_.reset();
  started_ = false;
  failed_ = false;
}

const PasswordKey* PasswordKeyTask::Poll() {
  if (key_) return &*key_;
  if (!future_.valid() || future_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
  // get() empties the future, so after a failure later polls return null at the check above.
  key_ = future_.get();
  failed_ = !key_;
  return key_ ? &*key_ : nullptr;
}

}  // namespace engine
