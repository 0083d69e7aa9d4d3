/*
 * Wears down a box's health until it is switched off, and keeps another object facing its target.
 */
#include "game/characters/shoot_helpers.h"

namespace borvek {

void ShootableBox::Damage(int damageAmount) {
  currentHealth -= damageAmount;
  // Overshoot counts too: 3 health minus 5 gives -2.
  if (currentHealth <= 0) gameObject().SetActive(false);
}

void Pick::Update() {
  if (target) transform().LookAt(target->transform().position(), engine::math::kUp);
}

}  // namespace borvek
