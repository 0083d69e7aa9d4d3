#pragma once
// One seedable random source per runtime.
#include <cstdint>
#include <random>
#include <vector>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  // [min, max); returns min when max <= min.
  int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
  }
  // [min, max] inclusive.
  float Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(engine_);
  }
  float Value() { return Range(0.0f, 1.0f); }
  // A random element, or nullptr when the list is empty.
  template <class T>
  const T* Pick(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(Range(0, static_cast<int>(list.size())))];
  }
  std::uint64_t Next() { return engine_(); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
