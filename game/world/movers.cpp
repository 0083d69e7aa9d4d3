/*
 * Moves objects each frame: Boat from the clock around its rest height, so errors do not build up,
 * and Turn_Move by steps scaled with frame time.
 */
#include "game/world/movers.h"

#include <cmath>

#include "engine/runtime/runtime.h"
#include "engine/runtime/transform.h"

namespace borvek {

void Boat::Start() { orgY = transform().position().y; }

void Boat::Update() {
  const float t = static_cast<float>(runtime().time().time());
  engine::Transform& self = transform();
  const engine::Vector3 p = self.position();
  self.SetPosition({p.x, orgY + moveDis * std::sin(t * waveSpeed), p.z});
  const engine::Vector3 e = self.eulerAngles();
  // The 1.5 radian lead is nearly a quarter cycle, so the roll is near its 3 degree peak as the
  // boat rises through rest height.
  self.SetEulerAngles({e.x, e.y, 3 * std::sin(t * waveSpeed + 1.5f)});
}

void Turn_Move::Update() {
  const float dt = runtime().time().deltaTime();
  transform().Rotate(engine::Vector3(TurnX, TurnY, TurnZ) * dt, World);
  transform().Translate(engine::Vector3(MoveX, MoveY, MoveZ) * dt, World);
}

}  // namespace borvek
