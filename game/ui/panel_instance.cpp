/*
 * Shows and hides one page and swaps its animator along the way: Start remembers the controller,
 * OnDisable destroys the animator, and OnEnable adds a new one with that controller. LiveAnimator
 * passes over an animator already being destroyed.
 */
#include "game/ui/panel_instance.h"

#include "engine/anim/animator.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"

namespace borvek {

namespace {
// The page's animation component, unless it is on its way out.
engine::Animator* LiveAnimator(const engine::Component& page, const engine::Animator* leaving) {
  for (engine::Animator* a : page.GetComponents<engine::Animator>())
    if (!a->destroyRequested() && a != leaving) return a;
  return nullptr;
}
}  // namespace

PanelInstance::PanelInstance() { Receive("Closed", &PanelInstance::Closed); }

void PanelInstance::Start() {
  if (engine::Animator* animator = LiveAnimator(*this, leaving_.get())) {
    runtimeAnim = animator->runtimeAnimatorController();
    hasAnimator = true;
  } else {
    hasAnimator = false;
  }
}

void PanelInstance::OnEnable() {
  // hasAnimator is false until Start has found an animator, so an enabling before that adds
  // nothing.
  if (!hasAnimator || LiveAnimator(*this, leaving_.get())) return;
  gameObject().AddComponent<engine::Animator>().SetController(runtimeAnim);
}

void PanelInstance::OnDisable() {
  if (engine::Animator* animator = LiveAnimator(*this, leaving_.get())) {
    leaving_ = animator;
    runtime().Destroy(*animator);
  }
}

void PanelInstance::OpenPanel(bool active) {
  isClosed = !active;
  gameObject().SetActive(active);
  // Looked up after SetActive, since the switch can remove the old animator or add a new one.
  if (engine::Animator* animator = LiveAnimator(*this, leaving_.get()); animator && animator->isActiveAndEnabled())
    animator->SetBool("Open", active);
}

}  // namespace borvek
