#pragma once
namespace engine {
// Registers "Animator" and its fields for data files.
void RegisterAnimComponents();
}  // namespace engine
