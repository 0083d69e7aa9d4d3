#include "engine/data/fields.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"

namespace engine {

void RegisterRenderComponents() {
  data::RegisterAssetLoader(typeid(Texture), {"picture", {".png"}, [](const std::string& path) -> std::shared_ptr<void> {
                                                auto picture = Texture::LoadPng(path);
                                                if (picture) picture->name = path;
                                                return picture;
                                              }});
  data::Register<Camera>("Camera", [](data::Fields<Camera>& f) {
    f.Add("fieldOfView", &Camera::fieldOfView);
    f.Add("nearClipPlane", &Camera::nearClipPlane);
    f.Add("farClipPlane", &Camera::farClipPlane);
    f.Add("backgroundColor", &Camera::backgroundColor);
    f.Enum("clearFlags", &Camera::clearFlags,
           {{"Skybox", CameraClearFlags::Skybox}, {"SolidColor", CameraClearFlags::SolidColor},
            {"Depth", CameraClearFlags::Depth}, {"Nothing", CameraClearFlags::Nothing}});
    f.Add("depth", &Camera::depth);
  });
  data::Register<MeshRenderer>("MeshRenderer", [](data::Fields<MeshRenderer>& f) {
    f.Add("color", &MeshRenderer::color);
    f.Add("castShadows", &MeshRenderer::castShadows);
  });
  data::Register<Light>("Light", [](data::Fields<Light>& f) {
    f.Enum("type", &Light::type, {{"Directional", LightType::Directional}, {"Point", LightType::Point}});
    f.Add("color", &Light::color);
    f.Add("intensity", &Light::intensity);
    f.Add("range", &Light::range);
    f.Enum("shadows", &Light::shadows, {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
  });
  data::Register<LineRenderer>("LineRenderer", [](data::Fields<LineRenderer>& f) {
    f.Add("points", &LineRenderer::points);
    f.Add("useWorldSpace", &LineRenderer::useWorldSpace);
    f.Add("startWidth", &LineRenderer::startWidth);
    f.Add("endWidth", &LineRenderer::endWidth);
    f.Add("startColor", &LineRenderer::startColor);
    f.Add("endColor", &LineRenderer::endColor);
  });
  data::Register<ParticleSystem>("ParticleSystem", [](data::Fields<ParticleSystem>& f) {
    f.Add("duration", &ParticleSystem::duration);
    f.Add("loop", &ParticleSystem::loop);
    f.Add("playOnAwake", &ParticleSystem::playOnAwake);
    f.Add("startDelay", &ParticleSystem::startDelay);
    f.Add("startLifetime", &ParticleSystem::startLifetime);
    f.Add("startSpeed", &ParticleSystem::startSpeed);
    f.Add("startSize", &ParticleSystem::startSize);
    f.Add("startColor", &ParticleSystem::startColor);
    f.Add("gravityModifier", &ParticleSystem::gravityModifier);
    f.Add("maxParticles", &ParticleSystem::maxParticles);
    f.Add("emissionRate", &ParticleSystem::emissionRate);
    f.Add("coneAngle", &ParticleSystem::coneAngle);
    f.Enum("simulationSpace", &ParticleSystem::simulationSpace,
           {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
  });
}

}  // namespace engine
