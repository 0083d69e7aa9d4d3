#pragma once
// Base of every collider. A collider belongs to the nearest Rigidbody on its object or a parent
// (those make one compound body at the body's object); without one it is static and follows its
// transform. Layer and tag come from the object.
//
// Shape fields (size, radius …) are read when the collider joins the world; after changing
// them at run time call Refresh().
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

enum class ColliderShape { Box, Sphere, Capsule, Mesh, Terrain, Controller, Wheel };

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vector3 center{0};       // in the object's local space
  float friction = 0.6f;
  float bounciness = 0;

  virtual ColliderShape shapeKind() const = 0;
  // The body this collider belongs to (null for static colliders and when not in a world).
  Rigidbody* attachedRigidbody() const;
  // The centre in world space.
  Vector3 worldCenter() const;
  // Rebuilds the collider from its fields.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;

  // Internal: the world's record of this collider.
  void* worldSlot() const { return *slot_; }
  void SetWorldSlot(void* slot) { *slot_ = slot; }

 private:
  Transient<void*> slot_;
};

class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};
  ColliderShape shapeKind() const override { return ColliderShape::Box; }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  ColliderShape shapeKind() const override { return ColliderShape::Sphere; }
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;        // end to end, including both caps
  int direction = 1;       // axis: 0 = X, 1 = Y, 2 = Z
  ColliderShape shapeKind() const override { return ColliderShape::Capsule; }
};

// Triangles of the object's MeshFilter (the renderer's shape), unless vertices are given here.
// A mesh on a moving body must be convex (its convex hull is used).
class MeshCollider : public Collider {
 public:
  bool convex = false;
  std::vector<Vector3> vertices;   // optional own triangles, local space
  std::vector<unsigned> indices;
  ColliderShape shapeKind() const override { return ColliderShape::Mesh; }
};

// The height field and the trees of the Terrain on the same object. Follows changes of the
// terrain's heights and tree set on the next physics step. Hits on trees report this collider.
class TerrainCollider : public Collider {
 public:
  bool treeColliders = true;
  ColliderShape shapeKind() const override { return ColliderShape::Terrain; }
};

void RegisterPhysicsComponents();

}  // namespace engine
