#pragma once
// An animation controller as data: parameters, named states with lengths, events at set
// normalised times, what happens when a state ends, and transitions on parameter conditions.
// Controllers are content assets: content/animators/<name>.json
//   {"format": 1, "defaultState": "Idle",
//    "parameters": [{"name": "Open", "type": "bool", "default": false}, {"name": "shoot", "type": "trigger"}],
//    "states": [{"name": "Shoot", "length": 0.4, "loop": false, "speed": 1, "next": "Idle",
//                "events": [{"time": 0.5, "message": "OnAction"}], "endMessage": "Closed"},
//               {"name": "Open", "length": 0.8, "poses": [{"child": "Hinge", "rotation": [0, -100, 0]}]}],
//    "transitions": [{"from": "Any", "to": "Shoot", "conditions": [{"parameter": "shoot", "mode": "trigger"}]},
//                    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "speed", "mode": "greater", "value": 0.1}]}]}
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/math.h"

namespace engine {

class Log;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0;
};

struct AnimationEventSpec {
  float time = 0;         // normalised: 0 the start, 1 the end of the state
  std::string message;    // sent to the animator's object
  std::string text;       // optional argument (sent as a string when set)
};

// Where a state moves a named child (a path below the animator's object) over the state's
// length: from wherever the child is when the state starts to this local pose.
struct AnimatorPose {
  std::string child;
  bool movesPosition = false;
  Vector3 position{0};
  bool movesRotation = false;
  Vector3 rotation{0};  // Euler degrees
};

struct AnimatorState {
  std::string name;
  float length = 1;       // seconds at speed 1
  float speed = 1;
  bool loop = false;
  std::string next;       // state taken when a state that does not loop ends
  std::string endMessage; // sent when it ends
  std::vector<AnimationEventSpec> events;
  std::vector<AnimatorPose> poses;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual, Trigger };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float value = 0;
};

struct AnimatorTransition {
  std::string from;  // "Any" for every state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool afterEnd = false;  // only once the current state has played to its end
};

struct AnimatorController {
  std::string name;
  std::string defaultState;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;

  const AnimatorState* FindState(std::string_view state) const;
  const AnimatorParameter* FindParameter(std::string_view parameter) const;
};

// Bad entries are left out with a log line; text that is no controller gives nothing.
std::optional<AnimatorController> ParseAnimatorController(std::string_view text, std::string name, Log& log);
// content/animators/<name>.json under the content folder.
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& contentFolder,
                                                                 const std::string& name, Log& log);

}  // namespace engine
