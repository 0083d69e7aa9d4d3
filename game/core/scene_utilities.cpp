#include "game/core/scene_utilities.h"

#include "engine/runtime/runtime.h"

namespace borvek {

void Loader::Start() {
  if (loader) loader->SetActive(true);
}

void Loader::EnterLog() {
  if (loader) loader->SetActive(false);
}

void NextScene::Start() { runtime().LoadScene(SceneName); }

void OnDestroyObject::OnDestroy() {
  // Only a real destruction leaves something behind: not a scene being unloaded or the game
  // quitting, which would make objects in a world that is going away.
  if (destroyCause() != engine::DestroyCause::Destroy || DestroyPrefab.empty()) return;
  if (engine::GameObject* original = DestroyPrefab.Get(runtime()))
    runtime().Instantiate(*original, transform().position(), engine::math::kIdentity);
}

void GameObjectDieAfter::Update() { runtime().Destroy(gameObject(), dieAfterSeconds); }

void DestThis::Start() { runtime().Destroy(gameObject(), time); }

void ActiveDisable::Update() {
  if (hud) hud->SetActive(false);
}

void ActiveDisable::Openhud() {
  if (hud) hud->SetActive(true);
}

}  // namespace borvek
