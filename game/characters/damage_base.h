#pragma once
// Identity and team of whoever owns a thing that deals damage on its own (projectiles,
// explosions), so their hits are credited and the team rule applies.
#include <string>

#include "engine/net/net_component.h"

namespace borvek {

class DamageBase : public engine::NetComponent {
 public:
  std::string OwnerID;    // synchronised, bit 1
  std::string OwnerTeam;  // synchronised, bit 2

  void NetworkOwnerID(const std::string& value) { SetSyncValue(OwnerID, value, 1); }
  void NetworkOwnerTeam(const std::string& value) { SetSyncValue(OwnerTeam, value, 2); }

  void OnSerialize(engine::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;
};

}  // namespace borvek
