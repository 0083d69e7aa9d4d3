#pragma once
// A component that writes down every hook it sees, for order tests.
#include <string>
#include <vector>

#include "engine/runtime/runtime.h"

namespace test {

inline engine::RuntimeLocal<std::vector<std::string>> journal;

inline std::vector<std::string>& Journal() { return journal.Get(); }

class Recorder : public engine::Component {
 public:
  std::string label = "r";
  void Awake() override { Journal().push_back(label + ":Awake"); }
  void OnEnable() override { Journal().push_back(label + ":OnEnable"); }
  void Start() override { Journal().push_back(label + ":Start"); }
  void Update() override { Journal().push_back(label + ":Update"); }
  void FixedUpdate() override { Journal().push_back(label + ":FixedUpdate"); }
  void LateUpdate() override { Journal().push_back(label + ":LateUpdate"); }
  void OnDisable() override { Journal().push_back(label + ":OnDisable"); }
  void OnDestroy() override { Journal().push_back(label + ":OnDestroy"); }
};

// Runs before everything else, as a manager registry must.
class EarlyRecorder : public Recorder {
 public:
  static constexpr int kExecutionOrder = -100;
};

// Scenes made by code, standing in for data files.
class CodeScenes : public engine::ContentSource {
 public:
  std::map<std::string, std::function<void(engine::Runtime&, engine::Scene&)>> scenes;
  bool LoadScene(engine::Runtime& rt, engine::Scene& scene) override {
    auto it = scenes.find(scene.name());
    if (it == scenes.end()) return false;
    it->second(rt, scene);
    return true;
  }
  engine::GameObject* LoadTemplate(engine::Runtime&, engine::Scene&, std::string_view) override { return nullptr; }
  std::vector<std::string> BuildOrder(engine::Runtime&) override {
    std::vector<std::string> names;
    for (auto& [name, fn] : scenes) names.push_back(name);
    return names;
  }
};

// The journal without physics steps (frames in these tests owe some).
inline std::vector<std::string> FrameHooks() {
  std::vector<std::string> out;
  for (auto& l : Journal())
    if (l.find(":FixedUpdate") == std::string::npos) out.push_back(l);
  return out;
}

inline std::vector<std::string> Filter(const std::vector<std::string>& lines, const std::string& suffix) {
  std::vector<std::string> out;
  for (auto& l : lines)
    if (l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(l);
  return out;
}

}  // namespace test
