#pragma once
// The motor's state records: current motion, jumping, moving platforms and sliding.
#include <limits>

#include "engine/physics/physics_types.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"

namespace borvek {

// What a jump does with the velocity of the platform it leaves.
enum class MovementTransferOnJump { None = 0, InitTransfer = 1, PermaTransfer = 2, PermaLocked = 3 };

struct CharacterMotorMovement {
  unsigned collisionFlags = engine::kCollisionNone;  // of the last move
  engine::Vector3 velocity{0};
  engine::Vector3 frameVelocity{0};  // inherited from a platform
  engine::Vector3 hitPoint{0};
  engine::Vector3 lastHitPoint{std::numeric_limits<float>::infinity(), 0, 0};
};

struct CharacterMotorJumping {
  bool enabled = true;
  float baseHeight = 1.6f;     // reached by a tap
  float extraHeight = 1.6f;    // further while the button is held
  float perpAmount = 2.0f;     // lean toward the ground normal
  float steepPerpAmount = 1.5f;
  bool jumping = false;
  bool holdingJumpButton = false;
  float lastStartTime = 0;
  float lastButtonDownTime = -100;  // negative: no press pending
  engine::Vector3 jumpDir{0, 1, 0};
};

struct CharacterMotorMovingPlatform {
  bool enabled = true;
  MovementTransferOnJump movementTransfer = MovementTransferOnJump::PermaTransfer;
  // Platforms are held through their objects (their transforms move us); a destroyed
  // platform reads as none.
  engine::Ref<engine::GameObject> hitPlatform;     // touched in this step
  engine::Ref<engine::GameObject> activePlatform;  // ridden
  engine::Vector3 activeLocalPoint{0};
  engine::Vector3 activeGlobalPoint{0};
  engine::Quaternion activeLocalRotation{1, 0, 0, 0};
  engine::Quaternion activeGlobalRotation{1, 0, 0, 0};
  engine::Matrix4 lastMatrix{1};
  engine::Vector3 platformVelocity{0};
  bool newPlatform = false;
};

struct CharacterMotorSliding {
  bool enabled = true;
  float slidingSpeed = 15;
  float sidewaysControl = 1;
  float speedControl = 0.4f;
};

}  // namespace borvek
