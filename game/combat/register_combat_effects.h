#pragma once

namespace borvek {

// Throwing, third-person equipment effects, projectiles, explosions, lasers and turrets.
void RegisterCombatEffectComponents();

}  // namespace borvek
