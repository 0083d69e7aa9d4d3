#pragma once
// First-person look and action forwarding of the local player's character: yaw on the body and
// pitch on the camera holder with smoothing, clamps and recoil; zoom; movement and jumping to
// the motor through the character; fire, reload and interaction to the held equipment and the
// character's rays; driving through the vehicle driver while seated. Not networked: the input
// front ends call it on the owner's copy.
#include "engine/render/camera.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "game/control/driver_link.h"
#include "game/shared/character_link.h"
#include "game/shared/provided.h"

namespace borvek {

class CharacterMotor;
class FPSItemEquipment;
class PlayerView;

class FPSController : public engine::Component {
 public:
  Provided<CharacterLink> character;
  engine::Ref<CharacterMotor> motor;
  engine::Vector3 inputDirection{0};
  engine::Vector2 mouseDirection{0};  // look input of this frame: x yaw, y pitch
  engine::Ref<engine::GameObject> FPSViewPart;  // the camera holder (its transform takes the pitch)
  engine::Ref<engine::Camera> FPSCamera;
  float sensitivityXMult = 1, sensitivityYMult = 1;  // zoom factors, recomputed every frame
  float sensitivityX = 15, sensitivityY = 15;
  float minimumX = -360, maximumX = 360;
  float minimumY = -60, maximumY = 60;
  float delayMouse = 0.5f;  // share of the remaining turn taken per frame
  float rotationX = 0, rotationY = 0;
  float rotationXtemp = 0, rotationYtemp = 0;
  engine::Quaternion originalRotation{1, 0, 0, 0};
  engine::Vector2 kickPower{0};  // recoil on yaw (x) and pitch (y), decaying
  float fovTemp = 40;
  float fovTarget = 0;
  engine::Vector3 aimPosition{0};
  bool zooming = false;
  Provided<DriverLink> Driver;
  engine::Ref<PlayerView> pv;
  float climbDirection = 0;  // kept for scenes; not used

  // ---- operations ----
  void Move(engine::Vector3 directionVector);
  void Jump(bool jump);
  void MoveCommand(engine::Vector3 direction, bool jump);
  void Drive(engine::Vector2 axis, bool jump);
  void OutVehicle();
  void Aim(engine::Vector2 direction) { mouseDirection = direction; }
  void Boost(float mult);
  void Climb(float speed);
  void Zoom(float zoom);
  void Zoom(float zoom, engine::Vector3 offset);
  void Kick(engine::Vector2 power) { kickPower = power; }
  void Stun(float val) { kickPower.y = val; }
  void HideGun(bool visible);
  FPSItemEquipment* FPSItem() const;
  void Trigger1(bool fire);
  void Trigger2(bool fire);
  void Reload();
  void Interactive();
  void Checking();

  // ---- engine hooks ----
  void Start() override;
  void Update() override;

 private:
  void Look();
};

}  // namespace borvek
