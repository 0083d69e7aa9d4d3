#pragma once
// Registers the render components by name ("Camera", "MeshRenderer", "Light", "LineRenderer",
// "ParticleSystem") so data files can name them. Safe to call more than once.
namespace engine {

void RegisterRenderComponents();

}  // namespace engine
