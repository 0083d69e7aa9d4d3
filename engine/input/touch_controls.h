#pragma once
// On-screen touch controls: virtual sticks and buttons read as a second set of axes and
// buttons ("Mouse X touch", "Shoot" …). The mouse stands in for a finger in the window;
// tests press them directly.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/latch.h"
#include "engine/input/rect.h"

namespace engine {

enum class TouchStickKind {
  Stick,  // the offset from where the finger went down, over the radius (length at most 1)
  Pad,    // the finger's movement this frame in pixels times the sensitivity (look pads)
};

struct TouchStickSpec {
  std::string horizontalAxis;  // axis names fed by the stick; either may be empty
  std::string verticalAxis;
  Rect area;                   // where a finger can take the stick
  TouchStickKind kind = TouchStickKind::Stick;
  float radius = 60;
  float sensitivity = 0.1f;
};

struct TouchButtonSpec {
  std::string name;  // several buttons may share a name: any of them held holds the name
  Rect area;
  std::string label;
};

class TouchControls {
 public:
  using Id = int;

  struct Button {
    TouchButtonSpec layout;
    bool pressed = false;
    int pointer = -1;
  };
  struct Stick {
    TouchStickSpec layout;
    Vector2 value{0};
    Vector2 origin{0};   // where the finger went down
    Vector2 pointer{0};  // where it is now
    int pointerId = -1;
  };

  Id AddButton(TouchButtonSpec layout);
  void RemoveButton(Id id);  // a held button is released
  void SetButtonPressed(Id id, bool pressed);
  Id AddStick(TouchStickSpec layout);
  void RemoveStick(Id id);
  void SetStickValue(Id id, Vector2 value);  // scripted; x right, y up
  void SetButtonArea(Id id, const Rect& area);
  void SetStickArea(Id id, const Rect& area);
  // Holds or releases a name without an on-screen button (scripts).
  void SetScriptedButton(std::string_view name, bool pressed);

  float GetAxis(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name, bool inPhysicsStep) const;
  bool GetButtonUp(std::string_view name, bool inPhysicsStep) const;

  // A finger (or the mouse) going down, moving and going up. Down returns true when it landed
  // on a control, which then follows that finger until it goes up.
  bool PointerDown(int pointerId, Vector2 position);
  bool PointerMove(int pointerId, Vector2 position, Vector2 delta);
  bool PointerUp(int pointerId);

  void BeginFrame();
  void BeginPhysicsStep();

  const std::map<Id, Button>& buttons() const { return buttons_; }
  const std::map<Id, Stick>& sticks() const { return sticks_; }

 private:
  void Refresh(const std::string& name);

  std::map<Id, Button> buttons_;
  std::map<Id, Stick> sticks_;
  std::map<std::string, Latch, std::less<>> latches_;
  std::map<std::string, bool, std::less<>> scripted_;
  Id nextId_ = 1;
};

}  // namespace engine
