#pragma once
// A planted seed: on the server it grows for TimeSeed seconds, then makes its plant (a placed
// object with a fresh unique identifier) once and ends through its own death.
#include <string>

#include "engine/data/template_ref.h"
#include "engine/net/net_component.h"
#include "engine/runtime/ref.h"
#include "game/shared/character_link.h"
#include "game/shared/provided.h"

namespace borvek {

class SeedUp : public engine::NetComponent {
 public:
  float time = 0;      // seconds grown so far
  float TimeSeed = 0;  // template
  engine::TemplateRef<engine::GameObject> foliage;  // template: the grown plant
  Provided<Mortal> damagem;                         // its own, taken at start
  Provided<CharacterLink> character;                // a character of the scene, once the player exists
  std::string ItemID;                               // template: given to the grown plant

  void Start() override;
  void FixedUpdate() override;

 private:
  void Grow();
  engine::Transient<bool> grown_;
};

}  // namespace borvek
