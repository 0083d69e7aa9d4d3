#pragma once
// Private: shapes from collider fields.
#include <memory>

#include "engine/physics/bullet_world.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

namespace engine {

// Null (with a log line) when the collider cannot be built (no mesh, no terrain …).
// onMovingBody: meshes become convex hulls.
std::unique_ptr<ShapeData> BuildShape(const Collider& collider, bool onMovingBody);

}  // namespace engine
