/*
 * Hides every crafting panel, then shows the chosen one; an index outside the list leaves them all
 * hidden.
 */
#include "game/items/craft_manager.h"

namespace borvek {

void CraftManager::OpenLabel(int Panel) {
  for (const engine::Ref<engine::GameObject>& panel : CraftPanels)
    if (panel) panel->SetActive(false);
  if (Panel < 0 || Panel >= static_cast<int>(CraftPanels.size())) return;
  if (const engine::Ref<engine::GameObject>& shown = CraftPanels[static_cast<std::size_t>(Panel)]) shown->SetActive(true);
}

}  // namespace borvek
