/*
 * Binds three data keys to Animator members; "controller" fills controllerName, from which
 * Animator::Initialise loads a controller if none was given.
 */
#include "engine/anim/anim_components.h"

#include "engine/anim/animator.h"
#include "engine/data/fields.h"

namespace engine {

void RegisterAnimComponents() {
  data::Register<Animator>("Animator", [](data::Fields<Animator>& f) {
    f.Add("controller", &Animator::controllerName);
    f.Add("speed", &Animator::speed);
    f.Add("unscaledTime", &Animator::unscaledTime);
  });
}

}  // namespace engine
