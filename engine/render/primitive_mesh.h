#pragma once
// Private: triangle meshes with normals and texture coordinates for the drawn shapes.
#include <vector>

#include "engine/render/frame_scene.h"

namespace engine {

MeshData MakeBoxMesh();                 // unit cube around the origin
MeshData MakeSphereMesh(int segments);  // diameter 1
MeshData MakeCylinderMesh(int segments);              // diameter 1, height 1
MeshData MakeCapsuleMesh(float diameter, float height, int segments);
MeshData MakePlaneMesh();               // 1 × 1 in XZ facing +Y
// Flat-shaded mesh from local triangles; bad indices are skipped.
MeshData MakeTriangleMesh(const std::vector<Vector3>& vertices, const std::vector<unsigned>& indices);

}  // namespace engine
