#pragma once
// Timed input for tests and headless runs: presses, releases, axis values, pointer moves,
// clicks and typed text, from code or from a JSON file (--input-script FILE):
//   {"steps": [{"at": 0.5, "press": "space"}, {"at": 0.6, "release": "space"},
//              {"frame": 3, "tap": "e"}, {"at": 1, "axis": "Horizontal", "value": 1},
//              {"at": 2, "clear": "Horizontal"}, {"at": 1, "pointer": [100, 200]},
//              {"at": 1, "click": [100, 200]}, {"at": 1, "type": "hello"},
//              {"at": 1, "touch": "Shoot", "down": true}, {"at": 1, "move": [5, 0]}]}
// "at" is real seconds since start, "frame" a frame number; a step runs at the first frame
// that reaches it. "wait_frames": N holds a step (and all after it) until N frames have passed
// since the step before it ran: a turn of the view takes frames to settle, and a loaded machine
// may give few of them in a second. "after": S holds it until S real seconds have passed since
// the step before it ran (a key held for S seconds however late it went down).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key.h"
#include "engine/runtime/math.h"

namespace engine {

class Log;

enum class ScriptAction { Press, Release, Tap, Axis, ClearAxis, Pointer, Click, Move, Type, Touch };

struct ScriptStep {
  double at = 0;          // real seconds, when frame < 0
  long long frame = -1;
  int waitFrames = 0;     // frames after the step before it, at least
  double after = 0;       // real seconds after the step before it, at least
  ScriptAction action = ScriptAction::Press;
  Key key = Key::None;
  std::string name;       // axis or touch button
  float value = 0;
  bool down = true;
  Vector2 point{0};
  std::string text;
};

struct InputScript {
  std::vector<ScriptStep> steps;
};

std::optional<InputScript> ParseInputScript(std::string_view text, Log& log);
std::optional<InputScript> LoadInputScript(const std::string& path, Log& log);

}  // namespace engine
