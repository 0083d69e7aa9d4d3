/*
 * Makes the save components known by name to the data files, together with the fields those files
 * may set, and adds a registry step that finds the scene's PlayerSave. One once-flag guards all of
 * it, so neither the types nor the step are added twice.
 */
#include "game/save/register_saves.h"

#include <mutex>

#include "engine/data/fields.h"
#include "game/save/player_save.h"
#include "game/save/save_helpers.h"
#include "game/save/scene_save.h"
#include "game/shared/borvek.h"

namespace borvek {

void RegisterSaveComponents() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::data::Register<PlayerSave>("PlayerSave");
    engine::data::Register<SaveContent>("SaveContent", [](auto& f) { f.Add("SavePerA", &SaveContent::SavePerA); });
    engine::data::Register<ClearSave>("ClearSave");
    engine::data::Register<SceneSave>("SceneSave", [](auto& f) {
      f.Add("AutoSave", &SceneSave::AutoSave);
      f.Add("SaveInterval", &SceneSave::SaveInterval);
      f.Add("ClearEveryplay", &SceneSave::ClearEveryplay);
    });
    // The scene's player save, for the registry.
    Borvek::AddFiller([](engine::Runtime& runtime, Registry& r) {
      r.playerSave = engine::Ref<PlayerSave>(runtime.FindObjectOfType<PlayerSave>());
      // Read from the reference set on the line before, so the order matters: both entries lead to
      // the same component.
      r.characterSaves = r.playerSave.get();
    });
  });
}

}  // namespace borvek
