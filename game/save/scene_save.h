#pragma once
// The world's saver of placed building objects: on the server it writes every placed object's
// item identifier, unique identifier, position and rotation under keys that begin with the
// world scene's name, and when the world is loaded again it places them back through the
// item catalogue, which spawns them on every client.
#include <string>
#include <vector>

#include "engine/net/net_component.h"
#include "engine/runtime/math.h"
#include "game/core/screen_links.h"

namespace borvek {

// The four saved texts of one world.
struct PlacedObjectTexts {
  std::string ids, uids, positions, rotations;
};

// One saved placed object, as the loader reads it.
struct PlacedObjectEntry {
  std::string itemid;
  std::string itemuid;
  engine::Vector3 position{0};
  engine::Quaternion rotation = engine::math::kIdentity;
};

// The entries the loader places: one per non-empty identifier that has a unique identifier.
std::vector<PlacedObjectEntry> ReadPlacedObjects(const PlacedObjectTexts& texts);
// Appends one object to the four texts.
void AppendPlacedObject(PlacedObjectTexts& texts, const PlacedObjectEntry& entry);

class SceneSave : public engine::NetComponent, public StopSave {
 public:
  bool AutoSave = true;
  float SaveInterval = 3.0f;
  bool ClearEveryplay = false;
  float timeTemp = 0;

  void LevelIsLoaded();
  void SaveObjectPlacing();
  void ClearObjectPlacing();
  void LoadObjectPlacing();

  // The settings keys of world scene `scene`.
  static std::string IdKey(const std::string& scene) { return scene + "OBJID"; }
  static std::string UidKey(const std::string& scene) { return scene + "OBJUID"; }
  static std::string PositionKey(const std::string& scene) { return scene + "OBJPOS"; }
  static std::string RotationKey(const std::string& scene) { return scene + "OBJROT"; }

  // A stopping server saves once more while its objects still exist; nothing after.
  static void SaveBeforeStop(engine::Runtime& runtime);
  // The server copy saves what stands, once.
  void SaveBeforeStop() override;

  void Start() override;
  void OnStartServer() override;
  void Update() override;

 private:
  bool Decides() const { return isServer() || !isNetworked(); }
  void WriteTexts(const PlacedObjectTexts& texts);

  // The world was loaded on this server: saves may run from now on.
  engine::Transient<bool> levelLoaded_;
  engine::Transient<bool> serverStarted_;
  engine::Transient<bool> stopped_;
  // Saved objects that could not be placed again: kept in every save, so a load that fails
  // loses nothing.
  engine::Transient<std::vector<PlacedObjectEntry>> unplaced_;
};

}  // namespace borvek
