/*
 * Ties text names to the render types so that data files can build them. One loader is registered
 * for textures, then the component types each get a name and a callback listing the members that
 * data may set. A callback pairs a text key with a member pointer, so renaming the C++ member
 * leaves the key as it was. Members not listed, such as the rest position of the water, cannot be
 * set through these tables.
 */
#include "engine/data/fields.h"
#include "engine/render/camera.h"
#include "engine/render/color_ramp.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render.h"
#include "engine/render/sky_dome.h"
#include "engine/render/texture.h"
#include "engine/render/water_surface.h"

namespace engine {

void RegisterRenderComponents() {
  // Pictures, and colour ramps kept as text (a row of colours read as a 1 × N picture).
  data::RegisterAssetLoader(typeid(Texture), {"picture", {".png", ".ramp.json"}, [](const std::string& path) -> std::shared_ptr<void> {
                                                // The result is type-erased but registered under
                                                // Texture, so both branches have to yield a real
                                                // Texture. The whole ending decides:
                                                // "dusk.ramp.json" goes to LoadColorRamp, "dusk.png"
                                                // to the PNG reader.
                                                if (path.ends_with(".ramp.json")) return LoadColorRamp(path);
                                                auto picture = Texture::LoadPng(path);
                                                // LoadPng names the picture after the last slash
                                                // only. The full path replaces that here, so
                                                // "ui/icon.png" and "world/icon.png" keep different
                                                // names. A failed load is null and is returned as
                                                // null.
                                                if (picture) picture->name = path;
                                                return picture;
                                              }});
  data::Register<Camera>("Camera", [](data::Fields<Camera>& f) {
    f.Add("fieldOfView", &Camera::fieldOfView);
    f.Add("nearClipPlane", &Camera::nearClipPlane);
    f.Add("farClipPlane", &Camera::farClipPlane);
    f.Add("backgroundColor", &Camera::backgroundColor);
    // Enums are spelled as words, so enumerators can be reordered without touching data, while
    // changing a word here breaks the files that use it.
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
    // A new light type needs its own pair in this list before data can name it.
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
  data::Register<SkyDome>("SkyDome", [](data::Fields<SkyDome>& f) { f.Add("Hour", &SkyDome::Hour); });
  data::Register<WaterSurface>("WaterSurface", [](data::Fields<WaterSurface>& f) {
    f.Enum("quality", &WaterSurface::quality,
           {{"Low", WaterQuality::Low}, {"High", WaterQuality::High}, {"Ultra", WaterQuality::Ultra}});
    f.Add("flowSpeed", &WaterSurface::flowSpeed);
    f.Add("waveHeight", &WaterSurface::waveHeight);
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
