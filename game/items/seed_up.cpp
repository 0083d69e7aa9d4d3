/*
 * Counts fixed steps up to TimeSeed, then puts a plant in the seed's place. Start finds what the
 * end needs, FixedUpdate keeps the time, and Grow spawns the plant, writes its identity and
 * removes the seed.
 */
#include "game/items/seed_up.h"

#include "engine/net/network_server.h"
#include "engine/net/network_system.h"
#include "engine/runtime/runtime.h"
#include "game/items/object_placing.h"
#include "game/items/server_spawns.h"
#include "game/items/spawnable_templates.h"
#include "game/shared/borvek.h"

namespace borvek {

void SeedUp::Start() {
  damagem = FindProvided<Mortal>(gameObject());
  // Clients must know the plant the server makes.
  if (engine::GameObject* original = foliage.empty() ? nullptr : foliage.Get(runtime())) MakeSpawnable(*original);
}

void SeedUp::FixedUpdate() {
  if (!character) {
    LocalPlayer* players = Borvek::Get().localPlayer.get();
    if (players && players->PlayingCharacterLink()) character = FindProvidedInScene<CharacterLink>(runtime());
  }
  // Only the server grows plants; every copy would otherwise make its own.
  if ((isNetworked() && !isServer()) || *grown_) return;
  // Tested before the step is added: counting from 0 with steps of 0.02, a TimeSeed of 0.05 is
  // reached on the fourth step.
  if (time >= TimeSeed) {
    Grow();
    return;
  }
  time += runtime().time().fixedDeltaTime();
}

// Marks the seed as grown first, so a failed spawn is logged once and not retried; the seed is
// removed either way.
void SeedUp::Grow() {
  *grown_ = true;
  ServerSpawns* network = Borvek::Get().spawns.get();
  engine::GameObject* original = foliage.empty() ? nullptr : foliage.Get(runtime());
  if (network && original) {
    if (engine::GameObject* plant = network->RequestSpawnObject(original, transform().position(), transform().rotation()))
      if (auto* placed = plant->GetComponent<ObjectPlacing>()) {
        placed->SetItemUID(placed->GetUniqueID());
        placed->SetItemID(ItemID);
        placed->SetItemData("");
      }
  } else {
    runtime().log().Error("Seed " + gameObject().name() + " grew nothing: " +
                          (network ? "its plant template is missing" : "the scene has no GameNetwork"));
  }
  // A seed with a Mortal ends through its own death; otherwise the server destroys a networked
  // one, and the runtime a local one.
  if (Mortal* body = damagem.get()) {
    body->ReportOwnDeath();
  } else if (engine::NetworkSystem* net = isNetworked() ? engine::NetworkSystem::Find(runtime()) : nullptr) {
    net->server().Destroy(gameObject());
  } else {
    runtime().Destroy(gameObject());
  }
}

}  // namespace borvek
