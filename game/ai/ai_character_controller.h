#pragma once
// The brain of a computer-controlled character, moving straight toward its goal. It decides on
// the server only: it picks the nearest living prey in range, chases and attacks it through
// the character's server-side attack, or wanders around its home point. The character's
// motor runs on the server for it and its movement synchronisation shows the result on
// every client. AICharacterControllerNav walks the same decisions along the navigation mesh.
#include <string>
#include <vector>

#include "engine/net/net_component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"

namespace borvek {

class AIManager;
class CharacterSystem;
class TargetCollector;

class AICharacterController : public engine::NetComponent {
 public:
  std::vector<std::string> TargetTag{"Player"};  // tags of the objects it hunts
  engine::Ref<engine::GameObject> ObjectTarget;  // current prey
  engine::Vector3 PositionTarget{0};             // point walked to
  engine::Ref<CharacterSystem> character;        // found at start
  float DistanceAttack = 2;   // replaced every frame by the character's PrimaryWeaponDistance
  float DistanceMoveTo = 20;  // chase range
  float TurnSpeed = 10;
  bool BrutalMode = false;  // attack whenever in range
  bool RushMode = false;    // take and keep any prey regardless of range
  float PatrolRange = 10;   // half-width of the wander square around the home point
  engine::Vector3 positionTemp{0};  // home point
  int aiTime = 0;           // frames left in the current mood
  int aiState = 0;          // mood: 0 ready to attack and to pick a new wander point
  float attackTemp = 0;
  float AttackDelay = 0.5f;
  float IdleSoundDelay = 10;
  float jumpTemp = 0;
  float jumpTime = 0;
  float soundTime = 0;
  float soundTimeDuration = 0;
  int JumpRate = 20;        // upper bound of the pause between obstacle jumps, in tenths of a second
  engine::Ref<AIManager> AImange;  // kept; not read
  engine::Vector3 targetDirectiom{0};

  // The character's hit along `targetDirectiom`, at most once per AttackDelay.
  void Attack(engine::Vector3 targetDirectiom);
  // Jumps over what stands within a unit straight ahead, with random pauses.
  void FrontObstacleChecker();

  void Start() override;
  void Update() override;

 protected:
  // This copy decides: the server's, or a character that was never networked.
  bool Decides() const { return isServer() || !isNetworked(); }
  float Now() const;
  // The step toward PositionTarget.
  virtual void Steer();
  // Before the decisions of a frame.
  virtual void Look() {}

 private:
  void Think();
  void ChooseTarget();
  void Wander();
  void Chase();
  void NewWanderPoint();
  void NextMood(int longest);
  static bool IsAliveTarget(const engine::GameObject& object);
};

}  // namespace borvek
