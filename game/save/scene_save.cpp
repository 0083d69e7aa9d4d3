/*
 * Keeps the objects that players built in a world across runs, as four parallel texts in the
 * settings store. A networked saver loads on its first server frame, one without a NetObject in
 * Start; Update then saves at intervals, and a stopping server saves a last time. No save runs
 * before the load or after that stop, since each save replaces the whole record. Entries that
 * cannot be placed again are held in memory and written back with the standing objects.
 */
#include "game/save/scene_save.h"

#include <charconv>
#include <cmath>

#include "engine/net/net_object.h"
#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"
#include "game/characters/character_system.h"
#include "game/items/item_manager.h"
#include "game/items/object_placing.h"
#include "game/shared/borvek.h"
#include "game/shared/clean_rotation.h"
#include "game/shared/player_data.h"

namespace borvek {

namespace {

// Uses the shortest digits that read back as the same float, so repeated saving and loading does
// not make an object drift.
std::string NumberText(float value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : "0";
}

// The whole text must be one finite number: "2.5" gives 2.5, while "2.5x" and "inf" give 0.
float NumberOrZero(std::string_view text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0;
  return value;
}

// A world object that a player built, not one the scene file brings back by itself.
bool IsPlacedObject(const ObjectPlacing& placing) {
  // An object without a NetObject counts as placed, unless it is a template.
  const auto* identity = placing.GetComponent<engine::NetObject>();
  return !placing.gameObject().isTemplate() && !(identity && identity->isSceneObject());
}

}  // namespace

// ---- texts ----

std::vector<PlacedObjectEntry> ReadPlacedObjects(const PlacedObjectTexts& texts) {
  // Index i in all four lists means the same object. Positions and rotations are parted by bars
  // because each of them holds commas itself.
  const std::vector<std::string> ids = SplitText(texts.ids, ',');
  const std::vector<std::string> uids = SplitText(texts.uids, ',');
  const std::vector<std::string> positions = SplitText(texts.positions, '|');
  const std::vector<std::string> rotations = SplitText(texts.rotations, '|');
  std::vector<PlacedObjectEntry> entries;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // An entry needs both identifiers. Skipping one does not shift the others, because the index
    // still advances; a missing position or rotation only leaves the default.
    if (ids[i].empty() || i >= uids.size()) continue;
    PlacedObjectEntry entry;
    entry.itemid = ids[i];
    entry.itemuid = uids[i];
    if (i < positions.size())
      if (const auto p = SplitText(positions[i], ','); p.size() >= 3)
        entry.position = {NumberOrZero(p[0]), NumberOrZero(p[1]), NumberOrZero(p[2])};
    if (i < rotations.size())
      if (const auto r = SplitText(rotations[i], ','); r.size() >= 4) {
        // The text holds x, y, z, w but the constructor takes w first: "0,0,0,1" becomes (1, 0, 0,
        // 0), no turn.
        engine::Quaternion q(NumberOrZero(r[3]), NumberOrZero(r[0]), NumberOrZero(r[1]), NumberOrZero(r[2]));
        // A zero or broken rotation places the object unturned.
        entry.rotation = CleanRotation(q) ? q : engine::math::kIdentity;
      }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// Every piece ends with its separator, so calls simply add up. Item "wall" with unique identifier
// "7" at (1, 2.5, 0) adds "wall,", "7," and "1,2.5,0|". The identifiers must hold no comma, or the
// lists would no longer line up.
void AppendPlacedObject(PlacedObjectTexts& texts, const PlacedObjectEntry& entry) {
  const engine::Vector3& p = entry.position;
  const engine::Quaternion& r = entry.rotation;
  texts.ids += entry.itemid + ",";
  texts.uids += entry.itemuid + ",";
  texts.positions += NumberText(p.x) + "," + NumberText(p.y) + "," + NumberText(p.z) + "|";
  texts.rotations += NumberText(r.x) + "," + NumberText(r.y) + "," + NumberText(r.z) + "," + NumberText(r.w) + "|";
}

// ---- the component ----

void SceneSave::Start() {
  timeTemp = static_cast<float>(runtime().time().time());
  // A saver that is never networked decides for itself; a networked one loads on the server.
  if (!GetComponent<engine::NetObject>()) LevelIsLoaded();
}

void SceneSave::OnStartServer() {
  // Once per server start, whether or not it has a local client: a headless host loads too,
  // so its first save cannot erase what was built. The load waits for the first frame, when
  // every scene object has been spawned.
  timeTemp = static_cast<float>(runtime().time().time());
  *serverStarted_ = true;
}

void SceneSave::LevelIsLoaded() {
  // Update calls this on every server frame, so only the first call may load; another would place
  // everything a second time.
  if (*levelLoaded_) return;
  *levelLoaded_ = true;
  // With this flag the world starts empty, yet it counts as loaded, so saving goes on as usual.
  if (ClearEveryplay) {
    ClearObjectPlacing();
    return;
  }
  LoadObjectPlacing();
}

void SceneSave::Update() {
  // Has to come before the check below, which lets no save through until the world is loaded.
  if (*serverStarted_ && isServer()) LevelIsLoaded();
  if (!Decides() || !*levelLoaded_ || *stopped_ || !AutoSave) return;
  const float now = static_cast<float>(runtime().time().time());
  // With timeTemp 10 and an interval of 3, the save runs on the first frame after 13. The wait
  // restarts from that frame, so a long pause leads to one save, not several.
  if (now > timeTemp + SaveInterval) {
    SaveObjectPlacing();
    timeTemp = now;
  }
}

void SceneSave::WriteTexts(const PlacedObjectTexts& texts) {
  engine::SettingsStore& store = engine::Settings(runtime());
  const std::string& scene = runtime().activeSceneName();
  // The texts are matched by index, so they are written in one transaction: new identifiers beside
  // old positions would put objects in the wrong places.
  auto transaction = store.BeginTransaction();
  store.SetString(IdKey(scene), texts.ids);
  store.SetString(UidKey(scene), texts.uids);
  store.SetString(PositionKey(scene), texts.positions);
  store.SetString(RotationKey(scene), texts.rotations);
  if (!transaction.Commit()) runtime().log().Error("Placed objects of " + scene + " were not saved");
}

void SceneSave::SaveObjectPlacing() {
  if (!Decides()) return;
  // Before the world was loaded, a save would write over what is still to be placed.
  if (!*levelLoaded_ || *stopped_) return;
  PlacedObjectTexts texts;
  // Objects that failed to load are not in the scene, so the search below cannot find them; left
  // out here, they would vanish from the record.
  for (const PlacedObjectEntry& entry : *unplaced_) AppendPlacedObject(texts, entry);
  for (ObjectPlacing* placing : runtime().FindObjectsOfType<ObjectPlacing>()) {
    if (!IsPlacedObject(*placing)) continue;
    AppendPlacedObject(texts, {placing->ItemID, placing->ItemUID, placing->transform().position(),
                               placing->transform().rotation()});
  }
  WriteTexts(texts);
}

void SceneSave::ClearObjectPlacing() {
  engine::SettingsStore& store = engine::Settings(runtime());
  const std::string& scene = runtime().activeSceneName();
  auto transaction = store.BeginTransaction();
  store.SetString(IdKey(scene), "");
  store.SetString(PositionKey(scene), "");
  store.SetString(RotationKey(scene), "");
  transaction.Commit();
  // Otherwise the next save would write these entries back into the cleared record.
  unplaced_->clear();
}

void SceneSave::LoadObjectPlacing() {
  if (!Decides()) return;
  const engine::SettingsStore& store = engine::Settings(runtime());
  const std::string& scene = runtime().activeSceneName();
  const PlacedObjectTexts texts{store.GetString(IdKey(scene)), store.GetString(UidKey(scene)),
                                store.GetString(PositionKey(scene)), store.GetString(RotationKey(scene))};
  ItemManager* items = Borvek::Get().itemManager.get();
  // Emptied before the loop refills it, so loading again does not list a failed entry twice.
  unplaced_->clear();
  for (const PlacedObjectEntry& entry : ReadPlacedObjects(texts)) {
    // Without an item manager nothing can be placed, and every entry goes to the unplaced list.
    if (items && items->DirectPlacingObject(entry.itemid, entry.itemuid, entry.position, entry.rotation)) continue;
    runtime().log().Error("Placed object " + entry.itemid + " " + entry.itemuid + " of " + scene +
                          " could not be placed again; it stays saved");
    unplaced_->push_back(entry);
  }
}

void SceneSave::SaveBeforeStop(engine::Runtime& runtime) {
  for (SceneSave* save : runtime.FindObjectsOfType<SceneSave>()) save->SaveBeforeStop();
}

void SceneSave::SaveBeforeStop() {
  if (!isServer()) return;
  // Must run before the stop flag is set, because SaveObjectPlacing returns at once when it is.
  SaveObjectPlacing();
  *stopped_ = true;
}

}  // namespace borvek
