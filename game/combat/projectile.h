#pragma once
// A thrown or launched object (a grenade, a rocket): the server ends it after `Duration`, and
// every copy then leaves its `Spawn` (an explosion) behind with the same owner. Removed by a
// scene unload, the host stopping or quitting it leaves nothing.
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
  void OnStartServer() override { *networked_ = true; }
  void OnStartClient() override;
  void OnNetworkDestroy() override;
  void OnDestroy() override;
  void OnApplicationQuit() override { isQuitting = true; }

 private:
  // A networked copy leaves its Spawn only once the server has ended it (on the server, by its
  // time; on a client, by the server's word while connected).
  engine::Transient<bool> ended_;
  engine::Transient<bool> networked_;
};

}  // namespace borvek
