/*
 * Registers PlayerSave by name for data files, once however often it is called.
 */
#include "game/saves/register_saves.h"

#include <mutex>

#include "engine/data/fields.h"
#include "game/saves/player_save.h"

namespace borvek {

void RegisterSaveComponents() {
  static std::once_flag once;
  std::call_once(once, [] { engine::data::Register<PlayerSave>("PlayerSave"); });
}

}  // namespace borvek
