#pragma once
// The handshake's password check: the server sends random bytes, the client answers with a
// keyed hash of them (libsodium crypto_auth, the key derived from the password), so the
// password itself never crosses the wire.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/net/messages.h"

namespace engine {

using ChallengeBytes = std::array<std::uint8_t, kChallengeSize>;

ChallengeBytes MakeChallenge();
ChallengeBytes AnswerChallenge(const ChallengeBytes& challenge, std::string_view password);
bool CheckChallengeAnswer(const ChallengeBytes& challenge, const ChallengeBytes& answer, std::string_view password);

}  // namespace engine
