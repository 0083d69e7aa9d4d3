#pragma once
// Small one-job components placed on scene objects and templates: a loading cover, the first
// scene's jump to the menu, effects left behind, timed self-destruction and a one-frame panel.
#include <string>

#include "engine/data/template_ref.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace borvek {

// Shows a loading cover when it starts; a button hides it.
class Loader : public engine::Component {
 public:
  engine::Ref<engine::GameObject> loader;

  void Start() override;
  void EnterLog();
};

// An empty helper object.
class Logger : public engine::Component {};

// Loads another scene as soon as it starts (the first scene opens the main menu this way).
class NextScene : public engine::Component {
 public:
  std::string SceneName = "mainmenu";

  void Start() override;
};

// Leaves DestroyPrefab where the object was when it is destroyed.
class OnDestroyObject : public engine::Component {
 public:
  engine::TemplateRef<engine::GameObject> DestroyPrefab;

  void OnDestroy() override;
};

// Ends its object dieAfterSeconds after it first ran.
class GameObjectDieAfter : public engine::Component {
 public:
  float dieAfterSeconds = 3;

  // Schedules again every frame; the earliest schedule wins, so the first one ends it.
  void Update() override;
};

// Ends its object `time` seconds after it starts.
class DestThis : public engine::Component {
 public:
  float time = 0;

  void Start() override;
};

class DontDestory : public engine::Component {};

// Keeps `hud` hidden; Openhud shows it until the next frame.
class ActiveDisable : public engine::Component {
 public:
  engine::Ref<engine::GameObject> hud;

  void Update() override;
  void Openhud();
};

}  // namespace borvek
