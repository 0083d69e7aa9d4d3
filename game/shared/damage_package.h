#pragma once
// One hit, as weapons, hands and vehicles deal it.
#include <cstdint>
#include <string>

#include "engine/net/net_codec.h"
#include "engine/runtime/math.h"

namespace borvek {

struct DamagePackage {
  engine::Vector3 Position{0};
  engine::Vector3 Direction{0};
  engine::Vector3 Normal{0};
  int Damage = 0;
  std::string ID;
  std::string Team;
  std::uint8_t DamageType = 0;
};

void NetWrite(engine::NetworkWriter& w, const DamagePackage& p);
void NetRead(engine::NetworkReader& r, DamagePackage& p);

}  // namespace borvek
