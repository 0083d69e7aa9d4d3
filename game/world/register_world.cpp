#include "game/world/register_world.h"

#include <mutex>

#include "engine/data/fields.h"
#include "game/world/door_double_rotate.h"
#include "game/world/door_double_slide.h"
#include "game/world/door_frame.h"
#include "game/world/door_opener.h"

namespace borvek {

namespace {

template <class Door>
void DirectionField(engine::data::Fields<Door>& f) {
  f.Enum("directionType", &Door::directionType, {{"X", Direction::X}, {"Y", Direction::Y}, {"Z", Direction::Z}});
}

void RegisterOnce() {
  using engine::data::Fields;
  using engine::data::Register;
  Register<DoorFrame>("DoorFrame", [](Fields<DoorFrame>& f) {
    f.Add("animator", &DoorFrame::animator);
    f.Add("IsOpen", &DoorFrame::IsOpen);
    f.Add("Cooldown", &DoorFrame::Cooldown);
    f.Add("DoorKey", &DoorFrame::DoorKey);
  });
  Register<DoorDoubleRotate>("DoorDoubleRotate", [](Fields<DoorDoubleRotate>& f) {
    f.Add("doorL", &DoorDoubleRotate::doorL);
    f.Add("doorR", &DoorDoubleRotate::doorR);
    f.Add("doorOpenAngle", &DoorDoubleRotate::doorOpenAngle);
    f.Add("doorCloseAngle", &DoorDoubleRotate::doorCloseAngle);
    f.Add("openSmooth", &DoorDoubleRotate::openSmooth);
    DirectionField(f);
  });
  Register<DoorDoubleSlide>("DoorDoubleSlide", [](Fields<DoorDoubleSlide>& f) {
    f.Add("doorL", &DoorDoubleSlide::doorL);
    f.Add("doorR", &DoorDoubleSlide::doorR);
    f.Add("speed", &DoorDoubleSlide::speed);
    f.Add("openDistance", &DoorDoubleSlide::openDistance);
    DirectionField(f);
  });
  Register<DoorOpener>("DoorOpener", [](Fields<DoorOpener>& f) {
    f.Inherit<ObjectTrigger>();
    f.Add("Door", &DoorOpener::Door);
  });
}

}  // namespace

void RegisterWorldComponents() {
  static std::once_flag once;
  std::call_once(once, RegisterOnce);
}

}  // namespace borvek
