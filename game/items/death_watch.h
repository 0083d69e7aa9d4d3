#pragma once
// Sees a living thing die: true once per death, on the first look after it died. The first
// look only learns whether it lives.
#include <optional>

namespace borvek {

class DeathWatch {
 public:
  bool Died(bool alive) {
    const bool died = was_.value_or(false) && !alive;
    was_ = alive;
    return died;
  }

 private:
  std::optional<bool> was_;
};

}  // namespace borvek
