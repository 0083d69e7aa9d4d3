#pragma once
// A held placing tool (a floor, a wall, a box): a preview where the player looks, snapped to
// matching placing areas, and a request to the server to build there. The server reads the
// placed template and the reach from it when a player asks to build.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/template_ref.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "game/items/fps_item_equipment.h"

namespace borvek {

class BlockerPlace;
class CharacterSystem;
class FPSController;
class ItemData;

class FPSItemPlacing : public FPSItemEquipment {
 public:
  bool HoldFire = false;
  engine::TemplateRef<engine::GameObject> Item;  // the placed object
  float FireRate = 0.1f;
  int UsingType = 0;
  engine::TemplateRef<ItemData> ItemUsed;  // spent per placing; none spends nothing
  bool InfinityAmmo = false;
  bool OnAnimationEvent = false;
  engine::Ref<CharacterSystem> character;
  engine::Ref<FPSController> fpsController;
  double timeTemp = 0;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::Animator> animator;
  engine::TemplateRef<engine::GameObject> ItemIndicator;  // the preview
  bool PlacingNormal = true;           // the preview stands on the surface normal
  bool PlacingCameraRotation = false;  // the preview turns with the camera's yaw
  bool PlacingLadder = false;          // a thin ray instead of a sphere
  std::shared_ptr<engine::AudioClip> SoundPlaced;
  float Ranged = 4;                    // reach in metres
  std::vector<std::string> KeyPair{""};
  engine::Ref<engine::GameObject> preplacingObject;  // the preview made at start
  engine::Ref<BlockerPlace> blocker;
  engine::Ref<engine::GameObject> objectToSnap;

  // What the ground search found: where to build, and whether anything accepts it there.
  struct Spot {
    bool found = false;
    engine::Vector3 point{0};
    engine::Vector3 normal{0, 1, 0};
    engine::Ref<engine::GameObject> snap;
  };
  Spot GroundSearch();

  FPSItemPlacing();
  Makes Places() const override { return {&Item, Ranged, 0}; }
  void Trigger() override;
  void OnAction() override;
  void Use();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  ItemData* spent() const;
  // The pose a placing takes now: the preview's, else the search's own.
  bool PlacingPose(const Spot& spot, engine::Vector3& position, engine::Quaternion& rotation) const;
  engine::Quaternion PoseAt(const Spot& spot) const;
  float yaw_ = 0;  // the preview's turn toward the camera's yaw, smoothed
};

}  // namespace borvek
