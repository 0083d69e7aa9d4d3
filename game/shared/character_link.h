#pragma once
// What the folders below the character (its items, its control, its view) need of the
// character on their object. CharacterSystem implements it; find it with
// FindProvided<CharacterLink>, the local player's through `Borvek::Get().playing`.
#include <string>

#include "engine/net/net_component.h"
#include "engine/runtime/math.h"
#include "game/shared/mortal.h"

namespace borvek {

class CharacterInventory;

class CharacterLink {
 public:
  // The character's own component (its object, its network identity).
  virtual engine::NetComponent& CharacterComponent() = 0;
  virtual Mortal& Life() = 0;
  virtual CharacterInventory* CarriedInventory() const = 0;
  virtual void MoveTo(engine::Vector3 dir) = 0;
  // "GetInfo" to what the camera looks at, on this copy.
  virtual void Checking(engine::Vector3 origin, engine::Vector3 direction) = 0;
  // On the local player's copy: picks up or uses what the camera looks at.
  virtual void Interactive(engine::Vector3 origin, engine::Vector3 direction) = 0;
  // Server: an item the server gives travels to the owner like a picked-up one.
  virtual void HandItemToOwner(const std::string& itemid, int numtag, int num) = 0;
  // Food, drink and health from something eaten.
  virtual void Nourish(int food, int drink, int health) = 0;

 protected:
  ~CharacterLink() = default;
};

// The player of this device, as the player manager knows it: its own character and where it
// comes back to life.
class LocalPlayer {
 public:
  virtual CharacterLink* PlayingCharacterLink() const = 0;
  virtual engine::Vector3 FindASpawnPoint(int spawner) = 0;
  // The spawner FindASpawnPoint takes: `spawner` when it is one, else a random one (-1: none).
  virtual int PickSpawner(int spawner) = 0;

 protected:
  ~LocalPlayer() = default;
};

}  // namespace borvek
