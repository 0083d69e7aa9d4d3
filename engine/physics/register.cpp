#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

void RegisterPhysicsComponents() {
  ComponentTypes::Register<BoxCollider>("BoxCollider");
  ComponentTypes::Register<SphereCollider>("SphereCollider");
  ComponentTypes::Register<CapsuleCollider>("CapsuleCollider");
  ComponentTypes::Register<MeshCollider>("MeshCollider");
  ComponentTypes::Register<TerrainCollider>("TerrainCollider");
  ComponentTypes::Register<CharacterController>("CharacterController");
  ComponentTypes::Register<WheelCollider>("WheelCollider");
  ComponentTypes::Register<Rigidbody>("Rigidbody");
  ComponentTypes::Register<HingeJoint>("HingeJoint");
  ComponentTypes::Register<CharacterJoint>("CharacterJoint");
}

}  // namespace engine
