#pragma once
// The networked component of every character (players, AI humans, animals): its identity, its
// links to the motor, inventory and rays on the same object, movement orders from input or AI,
// and the movement of its author followed on every other copy with interpolation.
//
// A character with an empty ID belongs to the server (AI); one with an ID is a player's and
// its owning client is its author.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/character_controller.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "game/characters/damage_manager.h"
#include "game/characters/fps_ray_active.h"
#include "game/control/character_motor.h"
#include "game/items/character_inventory.h"
#include "game/shared/character_link.h"

namespace borvek {

class ItemBackpack;
class ItemStocker;

class CharacterSystem : public DamageManager, public CharacterLink {
 public:
  CharacterSystem();

  std::string CharacterKey;  // synchronised, bit 512
  // Server copy only: the owner's device identifier, which keys its saves (never sent).
  std::string serverUserID;
  engine::Ref<CharacterInventory> inventory;
  engine::Ref<FPSRayActive> rayActive;
  engine::Ref<engine::CharacterController> controller;
  engine::Ref<CharacterMotor> Motor;
  bool Sprint = false;
  float MoveSpeed = 0.7f;
  float MoveSpeedMax = 5;
  float TurnSpeed = 5;
  float PrimaryWeaponDistance = 1;
  int PrimaryItemType = 0;
  int AttackType = 0;
  int Damage = 2;
  float DamageLength = 1;
  int Penetrate = 1;
  engine::Vector3 DamageOffset{0, 1, 0};
  std::vector<std::shared_ptr<engine::AudioClip>> DamageSound;  // template
  std::vector<std::shared_ptr<engine::AudioClip>> SoundIdle;    // template
  float spdMovAtkMult = 1;
  engine::Vector3 positionSync{0};                       // synchronised, bit 1024
  engine::Quaternion rotationSync = engine::math::kIdentity;  // synchronised, bit 2048
  float SendRate = 5;
  bool isSeeAround = false;
  float currentSendingRate = 5;
  engine::Vector3 positionLastTrip{0};
  engine::Vector3 positionLate{0};
  float timeTmpsending = 0;
  float timeLastTrip = 0;
  float latencyTime = 0;
  engine::Vector3 positionInterpolate{0};
  engine::Quaternion rotationInterpolate = engine::math::kIdentity;

  void NetworkCharacterKey(const std::string& value) { SetSyncValue(CharacterKey, value, 512); }
  void NetworkpositionSync(const engine::Vector3& value) { SetSyncValue(positionSync, value, 1024); }
  void NetworkrotationSync(const engine::Quaternion& value) { SetSyncValue(rotationSync, value, 2048); }
  void OnSerialize(engine::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;

  void MoveTo(engine::Vector3 dir) override;
  void MoveToPosition(engine::Vector3 position);
  // ---- as the folders below see it ----
  engine::NetComponent& CharacterComponent() override { return *this; }
  Mortal& Life() override { return *this; }
  CharacterInventory* CarriedInventory() const override { return inventory.get(); }
  void HandItemToOwner(const std::string& itemid, int numtag, int num) override {
    TargetReciveItem(connectionToClient(), itemid, numtag, num);
  }
  void Nourish(int food, int drink, int health) override;
  void Move(engine::Vector3 directionVector);
  // ---- interaction (character_interaction.cpp) ----
  // "GetInfo" to what the camera looks at, on this copy.
  void Checking(engine::Vector3 origin, engine::Vector3 direction) override;
  // On the local player's copy: "Pickup" on the server copy, then "PickupLocal" here.
  void Interactive(engine::Vector3 origin, engine::Vector3 direction) override;
  // The server takes it only from the owner and only from an origin near the character.
  void CmdInteractive(engine::Vector3 origin, engine::Vector3 direction);

  // ---- attacks (character_attacks.cpp) ----
  void AttackAnimation(int attacktype);
  void AttackAnimation();
  void AttackTo(engine::Vector3 direction, int attacktype);
  // Penetration travels as a byte: its low 8 bits arrive.
  void DoDamage(engine::Vector3 origin, const std::vector<engine::Vector3>& direction, int damage, float distance,
                int penetrate, const std::string& id, const std::string& team);
  // The bare attack: one ray along the facing from the position raised by DamageOffset.
  void DoDamage();
  void DoOverlapDamage(engine::Vector3 origin, engine::Vector3 direction, int damage, float distance, float dot,
                       const std::string& id, const std::string& team);
  void PlayDamageSound();
  void PlayIdleSound();

  // A player's attack on the server: the attacker is always this character (its ID and Team),
  // a dead character does not attack, the origin lies near it and the numbers stay within
  // ServerAttackLimits. Ownerless characters (AI) are the server's own and pass as they are.
  void CmdAttackAnimation(int attacktype);
  void RpcAttackAnimation(int attacktype);
  void CmdattackTo(engine::Vector3 direction, int attacktype);
  void CmddoDamage(engine::Vector3 origin, std::vector<engine::Vector3> direction, int damage, float distance,
                   std::uint8_t penetrate, std::string id, std::string team);
  void RpcdoDamage(engine::Vector3 origin, std::vector<engine::Vector3> direction, int damage, float distance,
                   std::uint8_t penetrate, std::string id, std::string team);
  void CmddoOverlapDamage(engine::Vector3 origin, engine::Vector3 direction, int damage, float distance, float dot,
                          std::string id, std::string team);
  void RpcdoOverlapDamage(engine::Vector3 origin, engine::Vector3 direction, int damage, float distance, float dot,
                          std::string id, std::string team);
  // The names held equipment sends its attacks under.
  void CallCmdAttackAnimation(int attacktype) { CmdAttackAnimation(attacktype); }
  void CallCmddoDamage(engine::Vector3 origin, const std::vector<engine::Vector3>& direction, int damage,
                       float distance, std::uint8_t penetrate, const std::string& id, const std::string& team) {
    CmddoDamage(origin, direction, damage, distance, penetrate, id, team);
  }
  void doDamage(engine::Vector3 origin, const std::vector<engine::Vector3>& direction, int damage, float distance,
                int penetrate, const std::string& id, const std::string& team);
  void doOverlapDamage(engine::Vector3 origin, engine::Vector3 direction, int damage, float distance, float dot,
                       const std::string& id, const std::string& team);
  // On the copies of other players: the shown equipment's action (flash, sound).
  void ShowRemoteAttack();

  // The most a player's attack may deal, reach and pierce, and how many rays it may cast, as
  // the server knows the character: the catalogue's numbers of the firearm its weapon anchor
  // shows, or its bare attack when it shows none.
  struct AttackLimits {
    int damage = 0;
    float distance = 0;
    int penetrate = 0;
    std::size_t rays = 0;
    // The shortest time between two shots.
    float interval = 0;
  };
  AttackLimits ServerAttackLimits() const;
  // How far from the character (as the server last saw it) an attack or use may start: eye
  // height, the lag of movement messages and a seat in a moving vehicle.
  static constexpr float kActionOriginReach = 10;
  // How far beyond a placing tool's reach (from the feet) a placed object may stand: eye
  // height, the preview's sphere, a snap target's offset and the lag of movement messages.
  static constexpr float kPlacingSlack = 4;
  // Shots of a player holding no firearm: the bare attack's pace (as a creature's bite).
  static constexpr float kBareAttackInterval = 0.5f;
  // A firearm's rate, as the server holds it: network jitter bunches shots, so the server
  // allows a margin over the rate and a short burst ahead of it.
  static constexpr float kFireRateMargin = 1.5f;
  static constexpr float kShotBurst = 5;
  static constexpr float kShortestFireInterval = 0.01f;

  // The author's movement, at SendRate. The server takes it only from the owner; positions
  // and rotations that are not finite are dropped and rotations are normalised.
  void CmdUpdateTransform(engine::Vector3 position, engine::Quaternion rotation);
  void RpcUpdateTransform(engine::Vector3 position, engine::Quaternion rotation);
  // The server refused the owner's move: its copy goes back to where the server has it.
  void TargetPutBack(engine::NetworkConnection* target, engine::Vector3 position);
  // Server: the owner's next move may go anywhere in the world (the server moved it itself).
  void AllowNextMove() { moveCheck_->started = false; }
  // Server: the owner is about to jump to `position` (its save was sent to it); moves are
  // measured from there.
  void ExpectMoveTo(const engine::Vector3& position);

  // How far an owner's move may go (character_move_check.cpp): what the motor reaches at its
  // top speed (sprinting) or falling, since the last move taken, times kMoveMargin plus
  // kMoveSlack; a seat follows its vehicle; after a respawn it is measured from the spawn
  // point the server drew, as of the revival.
  static constexpr float kMoveMargin = 1.5f;
  static constexpr float kMoveSlack = 2;
  static constexpr float kSprintFactor = 2;
  static constexpr float kJumpReach = 3;
  static constexpr double kLongestMoveGap = 3;  // seconds a pause may count for
  static constexpr float kWorldExtent = 20000;  // |x|, |y| and |z| of any place in a world
  // A chat line of the owner: the server says it to every client under this character's name.
  void CmdSendMessage(std::string text);
  void RpcGotMessage(std::string text);

  // ---- requests for items and objects, and the answers to the owner (character_requests.cpp) ----
  // Named message "PickupItemCallback": the server gave this character a world item.
  void PickupItemCallback(ItemData* item);
  // On the owner: the item joins the inventory; what does not fit goes back to the world.
  void TargetReciveItem(engine::NetworkConnection* target, std::string itemid, int numtag, int num);
  // Named message "PickupItemBackpackCallback": the server gave this character a backpack.
  void PickupItemBackpackCallback(ItemBackpack* item);
  // On the owner: a backpack's inventory text joins the inventory, with no slot limit.
  void TargetReciveItemBackpack(engine::NetworkConnection* target, std::string itemdata);
  // Named message "PickupStockCallback" from a storage box, on the server: links the box and
  // this character's inventory there and opens the box on the owner.
  void PickupStockCallback(ItemStocker* stocker);
  // On the owner: links the two inventories and opens the box's screens.
  void TargetReciveStock(engine::NetworkConnection* target, engine::NetworkInstanceId objectid);
  // A player builds or throws only the objects its catalogue item's tool makes, from near
  // itself and while alive; a throw pushes no harder than the tool throws.
  void CmdRequestSpawnObject(engine::Vector3 position, engine::Quaternion rotation, std::string itemID,
                             std::string itemData);
  void CmdRequestThrowObject(engine::Vector3 position, engine::Quaternion rotation, std::string itemID,
                             engine::Vector3 force);
  // The names held tools send these under.
  void CallCmdRequestSpawnObject(engine::Vector3 position, engine::Quaternion rotation, const std::string& itemID,
                                 const std::string& itemData) {
    CmdRequestSpawnObject(position, rotation, itemID, itemData);
  }
  void CallCmdRequestThrowObject(engine::Vector3 position, engine::Quaternion rotation, const std::string& itemID,
                                 engine::Vector3 force) {
    CmdRequestThrowObject(position, rotation, itemID, force);
  }
  // Longest item data text a placed object takes from a client.
  static constexpr std::size_t kMaxPlacedItemData = 1024;

  // ---- the player's save, kept by the host (character_saves.cpp) ----
  // On the owner: sends its save text to the server.
  void SaveCharacterData();
  // On the owner: asks the server for its save, which the answer applies.
  void LoadCharacterData();
  // Server copy: clears this player's save.
  void RemoveCharacterData();
  // The server keeps a save or answers with one only for the sender's own character.
  void CmdSaveCharacterData(std::string savedata);
  void CmdGetSaveData(std::string hasKey);
  void TargetGetData(engine::NetworkConnection* target, std::string data);

  // ---- virtual operations after those of DamageManager ----
  virtual void PlayAttackAnimation(bool attacking, int attacktype) {
    (void)attacking;
    (void)attacktype;
  }
  virtual void PlayMoveAnimation(float magnitude) { (void)magnitude; }

  void Awake() override;
  void Update() override;

  // The blend factor of the following step: the share of the last message interval that has
  // passed, 1 when no interval is known yet, always within 0..1.
  static float FollowFactor(float now, float timeLastTrip, float latencyTime);

 protected:
  // This copy sends the character's movement (the owner's, or the server's for AI).
  bool IsMovementAuthor() const;
  void MoveAnimationStep();
  void SendMovement();
  void FollowMovement();
  // A player's character (owned by a connection), whose requests the server bounds.
  bool IsPlayersOnServer() const;
  // The origin of a request lies near the character as the server knows it.
  bool NearOrigin(engine::Vector3 origin) const;
  // Server side: makes a player's attack its own and bounded; false drops it.
  bool BoundAttack(const char* what, engine::Vector3 origin, float& distance, int& damage, std::string& id,
                   std::string& team);

 private:
  void RegisterAttacks();
  void RegisterInteraction();
  void RegisterSaves();
  void RegisterRequests();
  void ReceiveItem(const std::string& itemid, int numtag, int num);
  void ReceiveBackpack(const std::string& itemdata);
  // Server side: this character is the server's own (no client to answer).
  bool IsServersOwn() const;
  // Puts an item that the inventory cannot take back into the world beside the character.
  void ReturnToWorld(const ItemData& item, int numtag, int num);
  // Server side: a player's spawn request starts near it, while it lives, in a usable pose.
  bool BoundSpawn(const char* what, engine::Vector3 position, engine::Quaternion& rotation);
  float Now() const;
  // Server side: false (with a log line, and the owner put back) when `position` is out of reach.
  bool AcceptOwnerMove(const engine::Vector3& position);
  void RegisterMoveCheck();
  // Server side: false (with a log line at most once a second) for a shot faster than the
  // held firearm fires.
  bool WithinFireRate(float interval);

  struct ShotPace {
    bool started = false;
    double allowance = 0;
    double time = 0;
    double loggedAt = -1e9;
  };
  engine::Transient<ShotPace> shotPace_;

  struct MoveCheck {
    bool started = false;
    engine::Vector3 position{0};
    double time = 0;
    double putBackAt = -1e9;
    double loggedAt = -1e9;
  };
  engine::Transient<MoveCheck> moveCheck_;
};

}  // namespace borvek
