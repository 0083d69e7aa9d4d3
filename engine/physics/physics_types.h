#pragma once
// Plain values that physics queries and events hand out. Pointers in them are valid until the
// end of the frame (objects are destroyed at the end of a frame, never in the middle).
#include <vector>

#include "engine/runtime/math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;
class CharacterController;

inline constexpr int kLayerCount = 32;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr unsigned kAllLayers = 0xffffffffu;
inline constexpr unsigned kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

// Whether trigger colliders count for a query.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;   // the collider's object
  Rigidbody* rigidbody = nullptr;     // the body the collider belongs to, if any
  Transform* transform() const;       // the body's transform, else the collider's
};

struct ContactPoint {
  Vector3 point{0};
  Vector3 normal{0};       // points from the other collider toward this one
  float separation = 0;    // negative when penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// A contact as seen by one side: everything about the other side.
struct Collision {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;
  Vector3 relativeVelocity{0};   // other's velocity minus this side's, at the first contact
  Vector3 impulse{0};            // total impulse applied in the last step
  std::vector<ContactPoint> contacts;
  Transform* transform() const;
};

enum CollisionFlags : unsigned {
  kCollisionNone = 0,
  kCollisionSides = 1u << 0,
  kCollisionAbove = 1u << 1,
  kCollisionBelow = 1u << 2,
};

// One contact of a character controller during Move.
struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;
  Vector3 point{0};
  Vector3 normal{0};
  Vector3 moveDirection{0};   // unit direction of the motion that touched
  float moveLength = 0;       // how far the controller went along it before touching
  Transform* transform() const;
};

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

}  // namespace engine
