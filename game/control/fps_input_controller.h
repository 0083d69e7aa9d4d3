#pragma once
// Keyboard and mouse front end of the first-person control, on the character: movement and
// jump every frame, Left Shift sprints, mouse look and fire while the mouse lock allows, F to
// leave a vehicle and interact, R to reload. Runs on the local player's copy only.
#include "engine/net/net_component.h"
#include "engine/runtime/ref.h"
#include "game/control/driver_link.h"
#include "game/shared/provided.h"

namespace borvek {

class FPSController;

class FPSInputController : public engine::NetComponent {
 public:
  engine::Ref<FPSController> fpsControl;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool LocalPlayersCopy() const;
  // Equips the entry on quick-bar slot `slot` (0 is key 1).
  void ToggleInventoryWindow();
  // The window's cursor follows the mouse lock while this copy plays.
  void HoldCursor(bool locked);
  bool cursorHeld_ = false;
};

// The touch front end, a component of the play scene: virtual sticks and buttons of the
// on-screen touch controls drive the playing character once it is found, and the keyboard
// front end of that character is switched off.
class BorvekCNController : public engine::Component {
 public:
  engine::Ref<FPSController> FPSmotor;
  Provided<DriverLink> Driver;

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace borvek
