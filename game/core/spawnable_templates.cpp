/*
 * Registers an object as a network template and keeps its name once in the game network's list;
 * without a game network it does nothing.
 */
#include "game/core/spawnable_templates.h"

#include <algorithm>

#include "engine/net/network_system.h"
#include "game/core/game_network.h"
#include "game/shared/borvek.h"

namespace borvek {

void MakeSpawnable(engine::GameObject& original) {
  GameNetwork* network = Borvek::Get().gameNetwork.get();
  if (!network) return;
  const bool listed = std::any_of(network->spawnableTemplates.begin(), network->spawnableTemplates.end(),
                                  [&](const auto& ref) { return ref.name() == original.name(); });
  if (!listed) network->spawnableTemplates.emplace_back(original.name());
  // Registration runs even when the name was already listed.
  network->network().RegisterTemplate(original);
}

}  // namespace borvek
