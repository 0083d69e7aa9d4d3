#pragma once
// On a placing preview: red while it overlaps a building (or, for player-built previews, a
// player), green again in the first physics step without overlap. The placing tool refuses to
// build while `signal` is set.
#include <memory>
#include <vector>

#include "engine/physics/listeners.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace borvek {

class BlockerPlace : public engine::Component, public engine::TriggerListener {
 public:
  std::vector<engine::Ref<engine::MeshRenderer>> rend;  // what shows the state
  engine::Color green{0.2f, 0.9f, 0.2f, 0.5f};           // tint of the free preview
  engine::Color red{0.9f, 0.2f, 0.2f, 0.5f};             // tint of the blocked one
  bool signal = false;       // an overlap was seen in the last physics step
  bool playerbuild = false;  // players block as well as buildings

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  void Show(const std::shared_ptr<engine::Material>& material);
  // One material per state, shared by the renderers of this preview.
  engine::Transient<std::shared_ptr<engine::Material>> greenMaterial_;
  engine::Transient<std::shared_ptr<engine::Material>> redMaterial_;
};

}  // namespace borvek
