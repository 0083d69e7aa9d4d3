#pragma once
// What the folders below the damage code need of a thing with health (a character, a box, a
// plant): whether it lives, its name, and its death. DamageManager implements it; find it with
// FindProvided<Mortal>.
#include <string>

namespace borvek {

class Mortal {
 public:
  virtual bool Alive() const = 0;
  virtual int HitPoints() const = 0;
  // Its player's name; empty for the server's own things.
  virtual const std::string& OwnerName() const = 0;
  // This copy belongs to the local player (or, on the server, to no client).
  virtual bool Mine() const = 0;
  // The inventory text its backpack leaves when it dies.
  virtual void SetLeftItems(const std::string& itemdata) = 0;
  // Reports its own death, as a client may for its own object.
  virtual void ReportOwnDeath() = 0;

 protected:
  ~Mortal() = default;
};

}  // namespace borvek
