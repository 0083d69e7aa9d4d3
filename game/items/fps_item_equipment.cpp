#include "game/items/fps_item_equipment.h"

#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"

namespace borvek {

void FPSItemEquipment::Hide(bool visible) {
  for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>()) r->SetEnabled(visible);
  for (engine::LineRenderer* r : GetComponentsInChildren<engine::LineRenderer>()) r->SetEnabled(visible);
}

}  // namespace borvek
