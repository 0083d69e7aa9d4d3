#include "game/characters/shoot_helpers.h"

#include "game/ui/short_manager.h"

namespace borvek {

void ShootableBox::Damage(int damageAmount) {
  currentHealth -= damageAmount;
  if (currentHealth <= 0) gameObject().SetActive(false);
}

void ShootFalse::OnPointerDown(engine::PointerEventData& data) {
  (void)data;
  if (!sm) return;
  for (auto& slot : sm->Short)
    if (slot) slot->IsUsed = false;
}

void Pick::Update() {
  if (target) transform().LookAt(target->transform().position(), engine::math::kUp);
}

}  // namespace borvek
