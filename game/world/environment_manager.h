#pragma once
// The world's shared state on the match's sync object: the removed-trees text every copy
// applies to its forest (late joiners at once), and a time of day value that stays unused
// (each copy runs its own day).
#include <string>

#include "engine/net/net_component.h"
#include "engine/runtime/ref.h"

namespace borvek {

class DayNightCycle;
class TreesManager;

class EnvironmentManager : public engine::NetComponent {
 public:
  engine::Ref<DayNightCycle> dayNight;  // found on demand
  engine::Ref<TreesManager> Trees;      // the first in the scene
  float dayTimeSync = 0;                // synchronised, bit 1
  std::string TreesCutData;             // synchronised, bit 2, hook OnTreesChanged

  void NetworkdayTimeSync(float value);
  void NetworkTreesCutData(const std::string& value);
  void OnSerialize(engine::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;

  // On the server: publishes a removed-trees text.
  void UpdateTrees(const std::string& treecutdata);
  // The change hook: stores the text and applies it to the forest.
  void OnTreesChanged(const std::string& treecutdata);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnStartClient() override;

 private:
  void FindTrees();
  // A client's received text that is still to be applied (its forest was not found yet).
  bool pending_ = false;
};

}  // namespace borvek
