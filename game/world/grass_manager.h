#pragma once
// Grass (the terrain's detail layer 0) cleared in squares, and the layer as it was at start
// written back when the manager goes, so the terrain is left as it came.
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "engine/terrain/terrain.h"

namespace borvek {

class GrassManager : public engine::Component {
 public:
  engine::DetailMap BackupMap;  // layer 0 at start, map[x][z]
  engine::Ref<engine::Terrain> t;

  void CutGrass(engine::Vector3 position, float radius);
  void CreateBackup(engine::Terrain* terrain);

  void Start() override;
  void OnDestroy() override;
};

// Clears the grass round its own position once, at start.
class GrassRemove : public engine::Component {
 public:
  engine::Ref<GrassManager> GrassM;
  engine::Ref<engine::Terrain> terra;  // not used
  static constexpr float kRadius = 2.5f;

  void Start() override;
};

}  // namespace borvek
