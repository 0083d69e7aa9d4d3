#pragma once
// Registers the network layer's components under their type names (and their data fields).
namespace engine {

void RegisterNetComponents();

}  // namespace engine
