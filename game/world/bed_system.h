#pragma once
// A bed: sleeping shows the sleep screen on the sleeper's own device and turns the sky to the
// morning; the bed is where the player revives.
#include "engine/render/sky_dome.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace borvek {

class CharacterLink;
class CharacterHUDCanvas;

class BedSystem : public engine::Component {
 public:
  engine::Ref<CharacterHUDCanvas> CanvasHud;  // the registry's display
  engine::Ref<engine::SkyDome> todsky;        // the first in the scene
  static constexpr float kMorning = 7;

  BedSystem();
  void Pickup(CharacterLink* character);       // named message "Pickup" (on the server)
  void PickupLocal(CharacterLink* character);  // named message "PickupLocal" (on the user's copy)
  void GetInfo();                                // named message "GetInfo"

  void Start() override;

 private:
  void Sleep();
};

}  // namespace borvek
