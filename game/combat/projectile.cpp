#include "game/combat/projectile.h"

#include "engine/net/network_client.h"
#include "engine/net/network_server.h"
#include "engine/net/network_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/runtime.h"

namespace borvek {

void Projectile::Start() { timeTemp = static_cast<float>(runtime().time().time()); }

void Projectile::Update() {
  if (runtime().time().time() >= timeTemp + Duration) OnDead();
}

void Projectile::OnDead() {
  // Only the server ends a networked projectile; its clients hear of it through the network.
  if (isNetworked() && !isServer()) return;
  if (gameObject().destroyRequested()) return;
  *ended_ = true;
  if (isNetworked()) {
    engine::NetworkSystem::Of(runtime()).server().Destroy(gameObject());
  } else {
    runtime().Destroy(gameObject());
  }
}

// A client copy follows the server's motion and simulates none of its own.
void Projectile::OnStartClient() {
  *networked_ = true;
  if (isServer()) return;
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
}

void Projectile::OnNetworkDestroy() {
  // A client that is still connected heard the server end it; one that stops hears nothing.
  if (!isServer() && engine::NetworkSystem::Of(runtime()).client().active()) *ended_ = true;
}

void Projectile::OnDestroy() {
  if ((*networked_ && !*ended_) || isQuitting || destroyCause() != engine::DestroyCause::Destroy || Spawn.empty()) return;
  engine::GameObject* original = Spawn.Get(runtime());
  if (!original) return;
  engine::GameObject* copy = runtime().Instantiate(*original, transform().position(), transform().rotation());
  if (!copy) return;
  if (DamageBase* damage = copy->GetComponent<DamageBase>()) {
    damage->OwnerID = OwnerID;
    damage->OwnerTeam = OwnerTeam;
  }
}

void Projectile::PositionUpdate(engine::Vector3 position, engine::Quaternion rotation, std::string id) {
  OwnerID = std::move(id);
  transform().SetPositionAndRotation(position, rotation);
}

}  // namespace borvek
