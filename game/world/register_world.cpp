/*
 * Binds component names and the text keys of their fields to C++ types and members, so that data
 * files can create and fill them. RegisterWorldComponents is the only way in; it runs RegisterOnce
 * a single time, which registers scenery, then doors, vehicles and rovers. Each description pairs
 * a string with a member pointer. The compiler checks the pointer but not the string, so a renamed
 * member fails to build, while a changed string silently stops matching existing data. Members
 * left out are those the components find or compute while running, or do not use.
 */
#include "game/world/register_world.h"

#include <mutex>

#include "engine/data/fields.h"
#include "game/control/character_foot_step.h"
#include "game/world/bed_system.h"
#include "game/world/car.h"
#include "game/world/car_control.h"
#include "game/world/car_parts.h"
#include "game/world/character_driver.h"
#include "game/world/day_night_cycle.h"
#include "game/world/door_double_rotate.h"
#include "game/world/door_double_slide.h"
#include "game/world/door_frame.h"
#include "game/world/door_opener.h"
#include "game/world/environment_manager.h"
#include "game/world/grass_manager.h"
#include "game/world/ladder.h"
#include "game/world/movers.h"
#include "game/world/ore_manager.h"
#include "game/world/rovers.h"
#include "game/world/scene_props.h"
#include "game/world/seat.h"
#include "game/world/trees_manager.h"
#include "game/world/vehicle.h"
#include "game/world/water_props.h"

namespace borvek {

namespace {

// Works for any door class with a directionType member, so both double doors accept the same three
// words. With "Z" the sliding door's left leaf moves along (0, 0, -1), while the rotating door
// passes the value to TurnAxis.
template <class Door>
void DirectionField(engine::data::Fields<Door>& f) {
  f.Enum("directionType", &Door::directionType, {{"X", Direction::X}, {"Y", Direction::Y}, {"Z", Direction::Z}});
}

// Trees, grass and ore; day and night; beds, ladders, water and the small scenery pieces.
void RegisterEnvironment() {
  using engine::data::Fields;
  using engine::data::Register;
  Register<TreesManager>("TreesManager", [](Fields<TreesManager>& f) {
    f.Add("TreeHP", &TreesManager::TreeHP);
    f.Add("DropNum", &TreesManager::DropNum);
    f.Add("DropArea", &TreesManager::DropArea);
    f.Add("terrain", &TreesManager::terrain);
    f.Add("BlastArea", &TreesManager::BlastArea);
    f.Add("WoodDrop", &TreesManager::WoodDrop);
    f.Add("ResetTime", &TreesManager::ResetTime);
  });
  // Nothing to set from data: the forest and the day cycle are looked up at run time, and the two
  // shared values travel over the network.
  Register<EnvironmentManager>("EnvironmentManager", [](Fields<EnvironmentManager>&) {});
  // The terrain and its backup are both taken at run time, so there is nothing to list.
  Register<GrassManager>("GrassManager", [](Fields<GrassManager>&) {});
  // GrassM may stay empty in data, as Start then searches for a manager. The unused `terra` is not
  // offered.
  Register<GrassRemove>("GrassRemove", [](Fields<GrassRemove>& f) { f.Add("GrassM", &GrassRemove::GrassM); });
  // The elapsed time is not listed; it counts up from 0, so the 12 second wait is the same for
  // every scene.
  Register<OreManager>("OreManager", [](Fields<OreManager>& f) { f.Add("rocks", &OreManager::rocks); });
  // `pos` is overwritten in Start, so a value from data would be lost.
  Register<OreVectorTest>("OreVectorTest", [](Fields<OreVectorTest>&) {});
  Register<DayNightCycle>("DayNightCycle", [](Fields<DayNightCycle>& f) {
    f.Add("DirectionLight", &DayNightCycle::DirectionLight);
    f.Add("SkyColors", &DayNightCycle::SkyColors);
    f.Add("LightColor", &DayNightCycle::LightColor);
    f.Add("AmbientColor", &DayNightCycle::AmbientColor);
    f.Add("TimePerDay", &DayNightCycle::TimePerDay);
    f.Add("Timer", &DayNightCycle::Timer);
    f.Add("MaxFade", &DayNightCycle::MaxFade);
    f.Add("FadeOnTime", &DayNightCycle::FadeOnTime);
    f.Add("Freeze", &DayNightCycle::Freeze);
    f.Add("LightRotation", &DayNightCycle::LightRotation);
  });
  Register<BedSystem>("BedSystem", [](Fields<BedSystem>& f) { f.Add("todsky", &BedSystem::todsky); });
  // Has no settings, but still needs its name here so that content can attach it.
  Register<Ladder>("Ladder", [](Fields<Ladder>&) {});
  Register<WaterSystem>("WaterSystem", [](Fields<WaterSystem>& f) {
    f.Add("FootStep", &WaterSystem::FootStep);
    f.Add("button", &WaterSystem::button);
  });
  Register<WaterSwipe>("WaterSwipe", [](Fields<WaterSwipe>& f) { f.Add("waterpro", &WaterSwipe::waterpro); });
  Register<FireManager>("FireManager", [](Fields<FireManager>& f) {
    f.Add("muzzleFlash", &FireManager::muzzleFlash);
    f.Add("bulletShellEffect", &FireManager::bulletShellEffect);
    f.Add("muzzleFlashLight", &FireManager::muzzleFlashLight);
  });
  Register<aaa_Light>("aaa_Light", [](Fields<aaa_Light>& f) {
    f.Add("tag", &aaa_Light::tag);
    f.Add("wall", &aaa_Light::wall);
    f.Add("LightObject", &aaa_Light::LightObject);
  });
  Register<ScrollTexture>("ScrollTexture", [](Fields<ScrollTexture>& f) {
    f.Add("scrollSpeed", &ScrollTexture::scrollSpeed);
    f.Add("rend", &ScrollTexture::rend);
  });
  Register<SpawnLod>("SpawnLod", [](Fields<SpawnLod>& f) { f.Add("script", &SpawnLod::script); });
  Register<CreepyCatTest>("CreepyCatTest", [](Fields<CreepyCatTest>& f) {
    f.Add("myObject", &CreepyCatTest::myObject);
    f.Add("moveDistance", &CreepyCatTest::moveDistance);
    f.Add("moveTimeA", &CreepyCatTest::moveTimeA);
    f.Add("moveTimeB", &CreepyCatTest::moveTimeB);
    f.Add("loopAnim", &CreepyCatTest::loopAnim);
  });
}

// A named function rather than a lambda, given to Register as it is. A field added here belongs to
// Vehicle and is meant for its derived types too.
void VehicleFields(engine::data::Fields<Vehicle>& f) {
  // Brings in the base class's fields, which would otherwise have to be listed again here.
  f.Inherit<DamageManager>();
  f.Add("Seats", &Vehicle::Seats);
  f.Add("VehicleName", &Vehicle::VehicleName);
}

// Describes one element of a rover's axle list. AxleInfo is not registered under a name of its
// own, so this is passed to Records instead.
void AxleFields(engine::data::Fields<AxleInfo>& r) {
  r.Add("leftWheel", &AxleInfo::leftWheel);
  r.Add("rightWheel", &AxleInfo::rightWheel);
  r.Add("motor", &AxleInfo::motor);
  r.Add("steering", &AxleInfo::steering);
}

void RegisterVehicles() {
  using engine::data::Fields;
  using engine::data::Register;
  Register<Seat>("Seat", [](Fields<Seat>& f) {
    f.Add("VehicleRoot", &Seat::VehicleRoot);
    f.Add("SeatID", &Seat::SeatID);
    f.Add("IsDriver", &Seat::IsDriver);
  });
  Register<CharacterDriver>("CharacterDriver");
  Register<Vehicle>("Vehicle", VehicleFields);
  // Adds no keys of its own: a car is configured with the fields Vehicle describes.
  Register<Car>("Car", [](Fields<Car>& f) { f.Inherit<Vehicle>(); });
  Register<CarControl>("CarControl", [](Fields<CarControl>& f) {
    // Data uses these three words, whatever the C++ enumerators are called, so the enum can be
    // renamed without touching content.
    f.Enum("Type", &CarControl::Type,
           {{"Rear", MortorType::Rear}, {"Front", MortorType::Front}, {"FourWheel", MortorType::FourWheel}});
    f.Add("Wheel_FL", &CarControl::Wheel_FL);
    f.Add("Wheel_FR", &CarControl::Wheel_FR);
    f.Add("Wheel_RL", &CarControl::Wheel_RL);
    f.Add("Wheel_RR", &CarControl::Wheel_RR);
    f.Add("GearRatio", &CarControl::GearRatio);
    f.Add("EngineTorque", &CarControl::EngineTorque);
    f.Add("MaxEngineRPM", &CarControl::MaxEngineRPM);
    f.Add("MinEngineRPM", &CarControl::MinEngineRPM);
    f.Add("SteerAngle", &CarControl::SteerAngle);
    f.Add("COM", &CarControl::COM);
    f.Add("maxSpeed", &CarControl::maxSpeed);
    f.Add("skidAudio", &CarControl::skidAudio);
  });
  Register<CarDamage>("CarDamage", [](Fields<CarDamage>& f) {
    f.Add("ClashSound", &CarDamage::ClashSound);
    f.Add("ClashDamage", &CarDamage::ClashDamage);
    f.Add("Root", &CarDamage::Root);
    f.Add("VelocityThreshold", &CarDamage::VelocityThreshold);
  });
  Register<AntiRoll>("AntiRoll", [](Fields<AntiRoll>& f) {
    f.Add("WheelL", &AntiRoll::WheelL);
    f.Add("WheelR", &AntiRoll::WheelR);
    f.Add("antiRoll", &AntiRoll::antiRoll);
  });
  Register<WheelAlignment>("WheelAlignment", [](Fields<WheelAlignment>& f) {
    f.Add("CorrespondingCollider", &WheelAlignment::CorrespondingCollider);
    f.Add("SlipPrefab", &WheelAlignment::SlipPrefab);
  });
  // orgY is left out because Start takes it from the object's placed height; with moveDis 0.2 the
  // boat then swings 0.2 above and below that.
  Register<Boat>("Boat", [](Fields<Boat>& f) {
    f.Add("waveSpeed", &Boat::waveSpeed);
    f.Add("moveDis", &Boat::moveDis);
  });
  // All seven members are settings. The six rates default to 0, so data needs to name only the
  // axes that move; TurnY 90 alone gives a quarter turn per second.
  Register<Turn_Move>("Turn_Move", [](Fields<Turn_Move>& f) {
    f.Add("TurnX", &Turn_Move::TurnX);
    f.Add("TurnY", &Turn_Move::TurnY);
    f.Add("TurnZ", &Turn_Move::TurnZ);
    f.Add("MoveX", &Turn_Move::MoveX);
    f.Add("MoveY", &Turn_Move::MoveY);
    f.Add("MoveZ", &Turn_Move::MoveZ);
    f.Add("World", &Turn_Move::World);
  });
}

void RegisterRovers() {
  using engine::data::Fields;
  using engine::data::Register;
  Register<RoverControler_A>("RoverControler_A", [](Fields<RoverControler_A>& f) {
    // A list of structures needs a description for its elements, which Add has no argument for;
    // AxleFields supplies it.
    f.Records("axleInfos", &RoverControler_A::axleInfos, AxleFields);
    f.Add("maxMotorTorque", &RoverControler_A::maxMotorTorque);
    f.Add("maxSteeringAngle", &RoverControler_A::maxSteeringAngle);
  });
  Register<RoverWheelDrive>("RoverWheelDrive", [](Fields<RoverWheelDrive>& f) {
    f.Add("steerMax", &RoverWheelDrive::steerMax);
    f.Add("motorMax", &RoverWheelDrive::motorMax);
    f.Add("wheelShape", &RoverWheelDrive::wheelShape);
  });
  Register<RoverSuspension>("RoverSuspension", [](Fields<RoverSuspension>& f) {
    f.Add("naturalFrequency", &RoverSuspension::naturalFrequency);
    f.Add("dampingRatio", &RoverSuspension::dampingRatio);
    f.Add("forceShift", &RoverSuspension::forceShift);
    f.Add("setSuspensionDistance", &RoverSuspension::setSuspensionDistance);
  });
  Register<RoverAudio>("RoverAudio", [](Fields<RoverAudio>& f) {
    f.Add("jetSound", &RoverAudio::jetSound);
    f.Add("SpeedToRevs", &RoverAudio::SpeedToRevs);
  });
  Register<RoverPilotHead>("RoverPilotHead", [](Fields<RoverPilotHead>& f) {
    f.Add("clampInDegrees", &RoverPilotHead::clampInDegrees);
    f.Add("lockCursor", &RoverPilotHead::lockCursor);
    f.Add("sensitivity", &RoverPilotHead::sensitivity);
    f.Add("smoothing", &RoverPilotHead::smoothing);
    f.Add("characterBody", &RoverPilotHead::characterBody);
  });
}

void RegisterOnce() {
  RegisterEnvironment();
  using engine::data::Fields;
  using engine::data::Register;
  // timeTemp is left out as running state: it starts at 0, so with Cooldown 0.5 a door ignores
  // openers until the clock has passed 0.5.
  Register<DoorFrame>("DoorFrame", [](Fields<DoorFrame>& f) {
    // May be left empty, since the door then looks for an animator on its own object.
    f.Add("animator", &DoorFrame::animator);
    // Lets a door begin open; OnStartClient passes this value to the animator.
    f.Add("IsOpen", &DoorFrame::IsOpen);
    f.Add("Cooldown", &DoorFrame::Cooldown);
    f.Add("DoorKey", &DoorFrame::DoorKey);
  });
  // The angles are those of the left leaf, and the right one uses their negatives: 90 in data
  // turns the leaves to 90 and -90.
  Register<DoorDoubleRotate>("DoorDoubleRotate", [](Fields<DoorDoubleRotate>& f) {
    f.Add("doorL", &DoorDoubleRotate::doorL);
    f.Add("doorR", &DoorDoubleRotate::doorR);
    f.Add("doorOpenAngle", &DoorDoubleRotate::doorOpenAngle);
    f.Add("doorCloseAngle", &DoorDoubleRotate::doorCloseAngle);
    f.Add("openSmooth", &DoorDoubleRotate::openSmooth);
    DirectionField(f);
  });
  // The rest positions, `point` and doorDirection are worked out in Start and Update, so only the
  // settings are listed.
  Register<DoorDoubleSlide>("DoorDoubleSlide", [](Fields<DoorDoubleSlide>& f) {
    f.Add("doorL", &DoorDoubleSlide::doorL);
    f.Add("doorR", &DoorDoubleSlide::doorR);
    f.Add("speed", &DoorDoubleSlide::speed);
    f.Add("openDistance", &DoorDoubleSlide::openDistance);
    DirectionField(f);
  });
  Register<DoorOpener>("DoorOpener", [](Fields<DoorOpener>& f) {
    // Pickup ends in the base class's version, so an opener takes that class's settings as well as
    // its door.
    f.Inherit<ObjectTrigger>();
    f.Add("Door", &DoorOpener::Door);
  });
  RegisterVehicles();
  RegisterRovers();
}

}  // namespace

// Callers on several threads may arrive together: one runs the registration and the others wait
// until it has finished. If it throws, the flag stays unset and the next call starts again from
// the first component.
void RegisterWorldComponents() {
  static std::once_flag once;
  std::call_once(once, RegisterOnce);
}

}  // namespace borvek
