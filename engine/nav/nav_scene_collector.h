#pragma once
// Gathers the static geometry of a runtime's loaded scenes as world-space triangles.
// Built with physics: enabled solid colliders with no rigid body or agent on them or a parent
// (round ones as their bounding boxes), and terrains with a terrain collider (their trees too
// when the collider has tree colliders). Built without physics: every MeshFilter shape that no
// agent carries, and every terrain with its trees.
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
