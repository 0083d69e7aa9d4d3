#pragma once
// One page of a panel stack. Its animation (a boolean "Open", and a call of Closed() at the end
// of the closing clip) restarts from the beginning at every opening: the animation component
// is removed when the page hides and put back when it shows.
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace borvek {

class PanelInstance : public engine::Component {
 public:
  engine::Ref<PanelInstance> PanelBefore;  // the page that was current when this one opened
  std::shared_ptr<const engine::AnimatorController> runtimeAnim;
  bool isClosed = false;

  PanelInstance();
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void OpenPanel(bool active);
  // The end of the closing animation.
  void Closed() { isClosed = true; }

 private:
  bool hasAnimator = false;
  engine::Ref<engine::Animator> leaving_;  // removed at the frame's end
};

}  // namespace borvek
