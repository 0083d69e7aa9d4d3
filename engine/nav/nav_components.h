#pragma once
// Registers the navigation component names for data files.
namespace engine {

void RegisterNavComponents();

}  // namespace engine
