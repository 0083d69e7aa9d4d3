#pragma once
// A receiver of every message the rays send, keeping what it got in order; in "hit mark" mode
// it passes an "OnHit" on to the DamageManager at its root, as body parts do.
#include <string>
#include <vector>

#include "engine/runtime/component.h"
#include "game/characters/character_system.h"
#include "game/characters/damage_manager.h"
#include "game/shared/damage_package.h"

namespace borvek::test {

class HitProbe : public engine::Component {
 public:
  struct Got {
    std::string message;
    DamagePackage pack;
    CharacterLink* character = nullptr;
  };
  std::vector<Got> got;
  // Shared by several probes to see the order of their hits ("name:message").
  std::vector<std::string>* journal = nullptr;
  bool passToRoot = false;

  HitProbe() {
    Receive("OnHit", &HitProbe::OnHit);
    Receive("OnHitTest", &HitProbe::OnHitTest);
    Receive("GetInfo", &HitProbe::GetInfo);
    Receive("Pickup", &HitProbe::Pickup);
    Receive("PickupLocal", &HitProbe::PickupLocal);
  }
  int Count(const std::string& message) const {
    int n = 0;
    for (const Got& g : got) n += g.message == message;
    return n;
  }

 private:
  void Note(const std::string& message, const DamagePackage& pack, CharacterLink* character) {
    got.push_back({message, pack, character});
    if (journal) journal->push_back(gameObject().name() + ":" + message);
  }
  void OnHit(const DamagePackage& pack) {
    Note("OnHit", pack, nullptr);
    if (!passToRoot) return;
    if (auto* target = transform().root().gameObject().GetComponent<DamageManager>())
      target->ApplyDamage(pack.Damage, pack.Direction, pack.ID, pack.Team);
  }
  void OnHitTest(const DamagePackage& pack) { Note("OnHitTest", pack, nullptr); }
  void GetInfo() { Note("GetInfo", {}, nullptr); }
  void Pickup(CharacterLink* character) { Note("Pickup", {}, character); }
  void PickupLocal(CharacterLink* character) { Note("PickupLocal", {}, character); }
};

}  // namespace borvek::test
