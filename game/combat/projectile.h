#pragma once
// A thrown or launched object (a grenade, a rocket): the server ends it after `Duration`, and
// every copy then leaves its `Spawn` (an explosion) behind with the same owner. Removed for any
// other reason (a scene unload, the host stopping, quitting) it leaves nothing.
#include <string>

#include "engine/data/template_ref.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "game/characters/damage_base.h"

namespace borvek {

class Projectile : public DamageBase {
 public:
  float Duration = 3;
  engine::TemplateRef<engine::GameObject> Spawn;
  float timeTemp = 0;
  bool isQuitting = false;

  void OnDead();
  void PositionUpdate(engine::Vector3 position, engine::Quaternion rotation, std::string id);

  void Start() override;
  void Update() override;
  void OnStartClient() override;
  void OnNetworkDestroy() override;
  void OnDestroy() override;
  void OnApplicationQuit() override { isQuitting = true; }

 private:
  // Set when the projectile ended by its time, on the copy that saw it end.
  engine::Transient<bool> ended_;
};

}  // namespace borvek
