#pragma once
// Gathers the static geometry of a runtime's loaded scenes as world-space triangles:
// the shapes of objects that carry a collider and are not moved by physics or agents,
// and every terrain's height field (with its trees as upright obstacles).
#include "engine/nav/nav_geometry.h"

namespace engine {

class Runtime;
class Scene;
class GameObject;

void CollectSceneGeometry(const Scene& scene, NavGeometry& out);
void CollectLoadedScenes(Runtime& runtime, NavGeometry& out);
// Whether an object's shape belongs in the navigation mesh.
bool IsStaticNavGeometry(const GameObject& object);

}  // namespace engine
