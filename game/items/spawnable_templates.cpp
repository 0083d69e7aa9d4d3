/*
 * Puts a template's name on the network manager's list unless that name is there, and registers
 * the template with the manager's network object on each call.
 */
#include "game/items/spawnable_templates.h"

#include <algorithm>

#include "engine/net/network_manager.h"
#include "engine/net/network_system.h"
#include "game/items/server_spawns.h"
#include "game/shared/borvek.h"

namespace borvek {

void MakeSpawnable(engine::GameObject& original) {
  ServerSpawns* spawns = Borvek::Get().spawns.get();
  if (!spawns) return;
  engine::NetworkManager& manager = spawns->networkManager();
  // Compared by name: a second template with a listed name adds no entry.
  const bool listed = std::any_of(manager.spawnableTemplates.begin(), manager.spawnableTemplates.end(),
                                  [&](const auto& ref) { return ref.name() == original.name(); });
  if (!listed) manager.spawnableTemplates.emplace_back(original.name());
  manager.network().RegisterTemplate(original);
}

}  // namespace borvek
