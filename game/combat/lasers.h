#pragma once
// Laser beams and shots of the turret range, local only: a beam held on the pointer, shots
// fired at where the pointer points, their impacts, the lights they leave, destructible boxes
// and a few small props (a gun's beam, blinking lights, collision sounds).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/template_ref.h"
#include "engine/physics/listeners.h"
#include "engine/physics/physics_types.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"

namespace borvek {

using TemplateList = std::vector<engine::TemplateRef<engine::GameObject>>;

class LaserScript : public engine::Component {
 public:
  TemplateList beamLineRendererPrefab;
  TemplateList beamStartPrefab;
  TemplateList beamEndPrefab;
  int currentBeam = 0;
  engine::Ref<engine::GameObject> beamStart;
  engine::Ref<engine::GameObject> beamEnd;
  engine::Ref<engine::GameObject> beam;
  engine::Ref<engine::LineRenderer> line;
  int gunDamage = 1;
  float hitForce = 500;
  float beamEndOffset = 1;
  float textureScrollSpeed = 8;
  float textureLengthScale = 3;

  void Update() override;
  void ShootBeamInDir(engine::Vector3 start, engine::Vector3 dir);
  void nextBeam();
  void previousBeam();

 private:
  void MakeBeam();
  void DropBeam();
  void Hold();
};

class LaserShoot : public engine::Component {
 public:
  engine::RaycastHit hit;
  TemplateList laserShoot;
  engine::Ref<engine::GameObject> spawnPosition;
  int currentLaser = 0;
  float speed = 1000;

  void Update() override;
  // Fires the current shot from the spawn place at a point hit on a surface of that normal.
  void Fire(engine::Vector3 point, engine::Vector3 normal);
};

class LaserImpact : public engine::Component, public engine::CollisionListener {
 public:
  engine::TemplateRef<engine::GameObject> laserImpact;
  engine::TemplateRef<engine::GameObject> laserEmitter;
  engine::Ref<engine::GameObject> laserEmitterCopy;  // the emitter made at start
  std::vector<std::string> laserTrails;               // names of trail children under the emitter
  engine::Vector3 collisionNormal{0, 1, 0};
  bool oneTime = false;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  // What a first contact with `other` does.
  void Impact(engine::GameObject& other);
};

class LaserDying : public engine::Component {
 public:
  engine::TemplateRef<engine::GameObject> explodeEmitter;
  engine::Ref<engine::GameObject> explodeEmitterCopy;
  engine::Ref<engine::GameObject> objectToKill;
  float dieAfterSeconds = 3;
  bool killMe = false;

  void Update() override;
  void KillGameObject();
};

class LaserLight : public engine::Component {
 public:
  bool laserHit = false;
  engine::Ref<engine::Light> Component;
  float lightInt = 0;

  void Start() override;
  void Update() override;
  // One frame of fading; a frame of no time fades nothing.
  void Fade(float dt);

 private:
  engine::Transient<bool> fading_;
};

class LazerGun : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Laser;
  void Update() override;
};

class LedFlash : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Flash;
  float repeatTime = 0.1f;
  float delayInc = 0;
  void Start() override;
};

class BoundFX : public engine::Component, public engine::CollisionListener {
 public:
  engine::Ref<engine::AudioSource> Audiosource;
  std::vector<std::shared_ptr<engine::AudioClip>> Sounds;
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void PlayOne();
};

}  // namespace borvek
