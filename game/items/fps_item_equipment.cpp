/*
 * Switches the renderers of a held view on or off, and finds what its tools place or throw.
 */
#include "game/items/fps_item_equipment.h"

#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"

namespace borvek {

void FPSItemEquipment::Hide(bool visible) {
  for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>()) r->SetEnabled(visible);
  for (engine::LineRenderer* r : GetComponentsInChildren<engine::LineRenderer>()) r->SetEnabled(visible);
}

// Components that place nothing return a null object and are passed over, so a view may carry
// other equipment beside its building tool.
FPSItemEquipment::Makes PlacingToolOf(const engine::GameObject& view) {
  for (const FPSItemEquipment* held : view.GetComponents<FPSItemEquipment>())
    if (FPSItemEquipment::Makes makes = held->Places(); makes.object) return makes;
  return {};
}

FPSItemEquipment::Makes ThrowingToolOf(const engine::GameObject& view) {
  for (const FPSItemEquipment* held : view.GetComponents<FPSItemEquipment>())
    if (FPSItemEquipment::Makes makes = held->Throws(); makes.object) return makes;
  return {};
}

}  // namespace borvek
