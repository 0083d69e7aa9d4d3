#pragma once
// Records the match maker answers with.
#include <cstdint>
#include <string>

namespace engine {

// One row of a match list.
struct MatchInfoSnapshot {
  std::uint64_t networkId = 0;
  std::string name;
  int currentSize = 0;  // players the host last reported
  int maxSize = 0;
  bool isPrivate = false;  // joining needs the password
};

// A match this device created or joined: where its host listens. Empty (networkId 0) when a
// request failed.
struct MatchInfo {
  std::uint64_t networkId = 0;
  std::string address;
  int port = 0;
  int domain = 0;  // one match maker serves one domain, so always 0

  bool valid() const { return networkId != 0; }
  // "<networkId> <address>:<port>", or "(no match)" when empty.
  std::string ToString() const;
};

}  // namespace engine
