#pragma once
// 32-bit FNV-1a: the id of a command, client call or targeted call is the hash of its name.
#include <cstdint>
#include <string_view>

namespace engine {

constexpr std::uint32_t Fnv1a32(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (char c : text) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return hash;
}

// The form a call's hash travels in: two bytes, the halves folded together. Names are told
// apart by it within one component (registration refuses two on one wire hash), so a call
// costs two bytes of id instead of four. Folding a folded hash keeps it.
constexpr std::uint16_t WireHash(std::uint32_t hash) { return static_cast<std::uint16_t>(hash ^ (hash >> 16)); }

}  // namespace engine
