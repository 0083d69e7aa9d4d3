/*
 * Runs the engine's component registration and then the game's, group by group, in one fixed
 * sequence on the calling thread.
 */
#include "game/register_game.h"

#include "engine/platform/platform.h"
#include "game/ai/register_ai.h"
#include "game/characters/register_characters.h"
#include "game/combat/register_combat.h"
#include "game/combat/register_combat_effects.h"
#include "game/core/register_core.h"
#include "game/items/register_items.h"
#include "game/save/register_saves.h"
#include "game/services/register_services.h"
#include "game/ui/register_ui.h"
#include "game/world/register_world.h"

namespace borvek {

void RegisterGameComponents() {
  engine::RegisterEngineComponents();
  RegisterServiceComponents();
  RegisterCoreComponents();
  RegisterCharacterComponents();
  RegisterAIComponents();
  RegisterItemComponents();
  RegisterCombatComponents();
  RegisterSaveComponents();
  RegisterWorldComponents();
  // Combat effects have a registration of their own, apart from the other combat components, and
  // it runs after those of saves and world.
  RegisterCombatEffectComponents();
  RegisterUiComponents();
}

}  // namespace borvek
