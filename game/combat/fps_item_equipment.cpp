/*
 * Shows or hides the held equipment's renderers and finds its holder's parts from the top of the
 * hierarchy.
 */
#include "game/combat/fps_item_equipment.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/line_renderer.h"
#include "game/characters/character_system.h"
#include "game/characters/fps_controller.h"

namespace borvek {

// The argument is the visibility wanted: true shows and false hides, for meshes and lines alike.
void FPSItemEquipment::Hide(bool visible) {
  for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>()) r->SetEnabled(visible);
  for (engine::LineRenderer* r : GetComponentsInChildren<engine::LineRenderer>()) r->SetEnabled(visible);
}

namespace {

// A component on the root itself wins over one further down; the result is null when neither
// exists, so callers must check.
template <class T>
T* FromRoot(const engine::Component& self) {
  engine::GameObject& root = self.transform().root().gameObject();
  if (T* own = root.GetComponent<T>()) return own;
  return root.GetComponentInChildren<T>(true);
}

}  // namespace

CharacterSystem* FPSItemEquipment::FindHolderCharacter() const { return FromRoot<CharacterSystem>(*this); }

FPSController* FPSItemEquipment::FindHolderController() const { return FromRoot<FPSController>(*this); }

}  // namespace borvek
