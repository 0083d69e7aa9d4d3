#include "engine/net/password_challenge.h"

#include <sodium.h>

namespace engine {
namespace {

static_assert(crypto_auth_BYTES == kChallengeSize);

std::array<unsigned char, crypto_auth_KEYBYTES> KeyOf(std::string_view password) {
  std::array<unsigned char, crypto_auth_KEYBYTES> key{};
  crypto_generichash(key.data(), key.size(), reinterpret_cast<const unsigned char*>(password.data()),
                     password.size(), nullptr, 0);
  return key;
}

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

ChallengeBytes AnswerChallenge(const ChallengeBytes& challenge, std::string_view password) {
  EnsureSodium();
  const auto key = KeyOf(password);
  ChallengeBytes mac{};
  crypto_auth(mac.data(), challenge.data(), challenge.size(), key.data());
  return mac;
}

bool CheckChallengeAnswer(const ChallengeBytes& challenge, const ChallengeBytes& answer, std::string_view password) {
  EnsureSodium();
  const auto key = KeyOf(password);
  return crypto_auth_verify(answer.data(), challenge.data(), challenge.size(), key.data()) == 0;
}

}  // namespace engine
