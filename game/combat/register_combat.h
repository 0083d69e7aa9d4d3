#pragma once

namespace borvek {

// The held equipment, weapons, hit zones and their effects under their data-file names.
void RegisterCombatComponents();

}  // namespace borvek
