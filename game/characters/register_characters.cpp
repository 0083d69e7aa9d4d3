/*
 * Ties the character components to the names that content uses for them and their fields.
 * RegisterCharacterComponents is the way in and has RegisterOnce run a single time; that covers
 * the base types first, then motion and view through RegisterMotion, then the character kinds and
 * helpers through RegisterKinds. Each field entry pairs a text key with a member pointer, so
 * renaming a member breaks the build here, while changing a key still compiles but cuts off data
 * written with the old one.
 */
#include "game/characters/register_characters.h"

#include <mutex>

#include "engine/data/fields.h"
#include "game/characters/character_animation.h"
#include "game/characters/character_kinds.h"
#include "game/characters/character_living.h"
#include "game/characters/character_system.h"
#include "game/characters/damage_base.h"
#include "game/characters/damage_manager.h"
#include "game/characters/fps_ray_active.h"
#include "game/characters/player_spawner.h"
#include "game/characters/ragdoll_replace.h"
#include "game/characters/shoot_helpers.h"
#include "game/characters/skinned_mesh_movements.h"
#include "game/characters/treasure_box.h"
#include "game/control/character_foot_step.h"
#include "game/control/character_motor.h"
#include "game/control/fps_controller.h"
#include "game/control/fps_helpers.h"
#include "game/control/fps_input_controller.h"
#include "game/view/camera_wiggle.h"
#include "game/view/fps_camera.h"
#include "game/view/mouse_looking.h"
#include "game/view/player_view.h"
#include "game/view/scene_camera_helpers.h"
#include "game/view/watch_camera.h"

namespace borvek {

namespace {

// CharacterSystem and TreasureBox pull this list in with Inherit, and the character kinds get it
// through CharacterSystem. A key added here therefore reaches all of them and must not clash with
// one they add themselves.
void DamageManagerFields(engine::data::Fields<DamageManager>& f) {
  // HP and HPmax are separate keys, as are Armor and Armormax. This table does not hold a value to
  // its maximum, so data has to give pairs that fit.
  f.Add("HP", &DamageManager::HP);
  f.Add("HPmax", &DamageManager::HPmax);
  f.Add("Armor", &DamageManager::Armor);
  f.Add("Armormax", &DamageManager::Armormax);
  f.Add("DeadReplacement", &DamageManager::DeadReplacement);
  f.Add("DieDown", &DamageManager::DieDown);
  f.Add("DeadReplaceLifeTime", &DamageManager::DeadReplaceLifeTime);
  f.Add("DestroyOnDead", &DamageManager::DestroyOnDead);
  f.Add("soundmix", &DamageManager::soundmix);
  f.Add("ChangePosition", &DamageManager::ChangePosition);
  f.Add("ScaleFactor", &DamageManager::ScaleFactor);
  // Scale1 to Scale4 and hp80 to hp0 are separate members rather than lists, so another one needs
  // its own member and its own line.
  f.Add("Scale1", &DamageManager::Scale1);
  f.Add("Scale2", &DamageManager::Scale2);
  f.Add("Scale3", &DamageManager::Scale3);
  f.Add("Scale4", &DamageManager::Scale4);
  f.Add("hp80", &DamageManager::hp80);
  f.Add("hp60", &DamageManager::hp60);
  f.Add("hp40", &DamageManager::hp40);
  f.Add("hp20", &DamageManager::hp20);
  f.Add("hp0", &DamageManager::hp0);
  f.Add("Backpack", &DamageManager::Backpack);
  f.Add("itemdata", &DamageManager::itemdata);
  f.Add("point", &DamageManager::point);
  f.Add("dieByLifeTime", &DamageManager::dieByLifeTime);
  f.Add("spectreThis", &DamageManager::spectreThis);
  f.Add("Team", &DamageManager::Team);
}

void CharacterSystemFields(engine::data::Fields<CharacterSystem>& f) {
  // Brings in the 26 DamageManager keys ahead of the 11 below, 37 in all. Without this line HP,
  // Team and the rest would be missing from a character's keys.
  f.Inherit<DamageManager>();
  f.Add("CharacterKey", &CharacterSystem::CharacterKey);
  f.Add("MoveSpeed", &CharacterSystem::MoveSpeed);
  f.Add("MoveSpeedMax", &CharacterSystem::MoveSpeedMax);
  f.Add("TurnSpeed", &CharacterSystem::TurnSpeed);
  f.Add("PrimaryWeaponDistance", &CharacterSystem::PrimaryWeaponDistance);
  f.Add("Damage", &CharacterSystem::Damage);
  f.Add("DamageLength", &CharacterSystem::DamageLength);
  f.Add("Penetrate", &CharacterSystem::Penetrate);
  f.Add("DamageOffset", &CharacterSystem::DamageOffset);
  f.Add("SendRate", &CharacterSystem::SendRate);
  f.Add("isSeeAround", &CharacterSystem::isSeeAround);
}

// Plain members go through Add, nested structs through Record and the one enum through Enum. A
// Record callback receives the Fields of the nested type, so its member pointers must belong to
// that struct and not to CharacterMotor.
void MotorFields(engine::data::Fields<CharacterMotor>& f) {
  using engine::data::Fields;
  f.Add("canControl", &CharacterMotor::canControl);
  f.Add("maxForwardSpeed", &CharacterMotor::maxForwardSpeed);
  f.Add("maxSidewaysSpeed", &CharacterMotor::maxSidewaysSpeed);
  f.Add("maxBackwardsSpeed", &CharacterMotor::maxBackwardsSpeed);
  f.Add("useFixedUpdate", &CharacterMotor::useFixedUpdate);
  // The curve is a struct around its keys, so data nests one level here: slopeSpeedMultiplier,
  // then keys.
  f.Record("slopeSpeedMultiplier", &CharacterMotor::slopeSpeedMultiplier,
           [](Fields<SpeedCurve>& r) { r.Add("keys", &SpeedCurve::keys); });
  f.Add("maxGroundAcceleration", &CharacterMotor::maxGroundAcceleration);
  f.Add("maxAirAcceleration", &CharacterMotor::maxAirAcceleration);
  f.Add("gravity", &CharacterMotor::gravity);
  f.Add("maxFallSpeed", &CharacterMotor::maxFallSpeed);
  f.Add("IsServerControl", &CharacterMotor::IsServerControl);
  // The key enabled occurs again in movingPlatform and sliding; the three do not clash because
  // each belongs to its own record.
  f.Record("jumping", &CharacterMotor::jumping, [](Fields<CharacterMotorJumping>& r) {
    r.Add("enabled", &CharacterMotorJumping::enabled);
    r.Add("baseHeight", &CharacterMotorJumping::baseHeight);
    r.Add("extraHeight", &CharacterMotorJumping::extraHeight);
    r.Add("perpAmount", &CharacterMotorJumping::perpAmount);
    r.Add("steepPerpAmount", &CharacterMotorJumping::steepPerpAmount);
  });
  f.Record("movingPlatform", &CharacterMotor::movingPlatform, [](Fields<CharacterMotorMovingPlatform>& r) {
    r.Add("enabled", &CharacterMotorMovingPlatform::enabled);
    // Pairs each name with an enum value. A value added to MovementTransferOnJump needs a pair
    // here before content can name it.
    r.Enum("movementTransfer", &CharacterMotorMovingPlatform::movementTransfer,
           {{"None", MovementTransferOnJump::None},
            {"InitTransfer", MovementTransferOnJump::InitTransfer},
            {"PermaTransfer", MovementTransferOnJump::PermaTransfer},
            {"PermaLocked", MovementTransferOnJump::PermaLocked}});
  });
  f.Record("sliding", &CharacterMotor::sliding, [](Fields<CharacterMotorSliding>& r) {
    r.Add("enabled", &CharacterMotorSliding::enabled);
    r.Add("slidingSpeed", &CharacterMotorSliding::slidingSpeed);
    r.Add("sidewaysControl", &CharacterMotorSliding::sidewaysControl);
    r.Add("speedControl", &CharacterMotorSliding::speedControl);
  });
}

// First-person control, cameras and look, animation and footsteps.
void RegisterMotion() {
  using engine::data::Fields;
  using engine::data::Register;
  // This list is long enough to have its own function; the shorter ones below are written in place
  // as lambdas that capture nothing.
  Register<CharacterMotor>("CharacterMotor", MotorFields);
  Register<FPSController>("FPSController", [](Fields<FPSController>& f) {
    f.Add("sensitivityX", &FPSController::sensitivityX);
    f.Add("sensitivityY", &FPSController::sensitivityY);
    f.Add("minimumX", &FPSController::minimumX);
    f.Add("maximumX", &FPSController::maximumX);
    f.Add("minimumY", &FPSController::minimumY);
    f.Add("maximumY", &FPSController::maximumY);
    f.Add("delayMouse", &FPSController::delayMouse);
  });
  // Has no field callback, so content can name the type but finds no keys registered for it.
  // BorvekCNController and FixDown are registered the same way.
  Register<FPSInputController>("FPSInputController");
  Register<BorvekCNController>("BorvekCNController");
  Register<PlayerView>("PlayerView", [](Fields<PlayerView>& f) { f.Add("PlayerObjects", &PlayerView::PlayerObjects); });
  Register<FPSCamera>("FPSCamera", [](Fields<FPSCamera>& f) {
    f.Add("MainCamera", &FPSCamera::MainCamera);
    f.Add("FPSItemView", &FPSCamera::FPSItemView);
    f.Add("Root", &FPSCamera::Root);
    f.Add("HorizonSway", &FPSCamera::HorizonSway);
    f.Add("VerticalSway", &FPSCamera::VerticalSway);
  });
  Register<SpectreCamera>("SpectreCamera", [](Fields<SpectreCamera>& f) {
    f.Add("PositionOffset", &SpectreCamera::PositionOffset);
    f.Add("LookAtObject", &SpectreCamera::LookAtObject);
  });
  // Keys copy the exact spelling of their members, case included: DefCamPos here, but defCamPos in
  // CamWiggle2. Data for one cannot simply be copied to the other.
  Register<CamWiggle>("CamWiggle", [](Fields<CamWiggle>& f) {
    f.Add("MyTransform", &CamWiggle::MyTransform);
    f.Add("DefCamPos", &CamWiggle::DefCamPos);
    f.Add("DefCamRot", &CamWiggle::DefCamRot);
    f.Add("targetTime", &CamWiggle::targetTime);
    f.Add("Smooth", &CamWiggle::Smooth);
    f.Add("AmplitudeHeight", &CamWiggle::AmplitudeHeight);
    f.Add("AmplitudeRot", &CamWiggle::AmplitudeRot);
  });
  Register<CamWiggle2>("CamWiggle2", [](Fields<CamWiggle2>& f) {
    f.Add("MyTransform", &CamWiggle2::MyTransform);
    f.Add("camPos", &CamWiggle2::camPos);
    f.Add("defCamPos", &CamWiggle2::defCamPos);
    f.Add("Smooth", &CamWiggle2::Smooth);
    f.Add("bobSpeed", &CamWiggle2::bobSpeed);
    f.Add("bobAmount", &CamWiggle2::bobAmount);
  });
  // Only sensitivityX is a key here, whereas FPSController has one for each axis and MouseLook a
  // single sensitivity for both.
  Register<MouseLooking>("MouseLooking", [](Fields<MouseLooking>& f) {
    f.Add("sensitivityX", &MouseLooking::sensitivityX);
    f.Add("minimumX", &MouseLooking::minimumX);
    f.Add("maximumX", &MouseLooking::maximumX);
    f.Add("minimumY", &MouseLooking::minimumY);
    f.Add("maximumY", &MouseLooking::maximumY);
    f.Add("delayMouse", &MouseLooking::delayMouse);
    f.Add("noiseX", &MouseLooking::noiseX);
    f.Add("noiseY", &MouseLooking::noiseY);
    f.Add("Noise", &MouseLooking::Noise);
  });
  Register<MouseLook>("MouseLook", [](Fields<MouseLook>& f) {
    f.Add("clampInDegrees", &MouseLook::clampInDegrees);
    f.Add("lockCursor", &MouseLook::lockCursor);
    f.Add("sensitivity", &MouseLook::sensitivity);
    f.Add("smoothing", &MouseLook::smoothing);
    f.Add("characterBody", &MouseLook::characterBody);
    f.Add("acceleration", &MouseLook::acceleration);
    f.Add("maxSpeed", &MouseLook::maxSpeed);
    f.Add("dampingSpeed", &MouseLook::dampingSpeed);
  });
  Register<TempCameraMove>("TempCameraMove", [](Fields<TempCameraMove>& f) {
    f.Add("speed", &TempCameraMove::speed);
    f.Add("rotateSpeed", &TempCameraMove::rotateSpeed);
  });
  Register<CameraSwing>("CameraSwing", [](Fields<CameraSwing>& f) { f.Add("Speed", &CameraSwing::Speed); });
  Register<CameraNext>("CameraNext", [](Fields<CameraNext>& f) { f.Add("CamAn", &CameraNext::CamAn); });
  Register<Rotation>("Rotation", [](Fields<Rotation>& f) { f.Add("Axis", &Rotation::Axis); });
  Register<CharacterAnimation>("CharacterAnimation", [](Fields<CharacterAnimation>& f) {
    f.Add("upperSpine", &CharacterAnimation::upperSpine);
    f.Add("headCamera", &CharacterAnimation::headCamera);
  });
  // FoodSteps and FoodStepsWater are spelled this way in both key and member. Respelling the keys
  // would mean changing the data that uses them as well.
  Register<CharacterFootStep>("CharacterFootStep", [](Fields<CharacterFootStep>& f) {
    f.Add("Delay", &CharacterFootStep::Delay);
    f.Add("FoodSteps", &CharacterFootStep::FoodSteps);
    f.Add("FoodStepsWater", &CharacterFootStep::FoodStepsWater);
  });
  // rigidBody and index are not keys: Start looks up the body and draws the index, so loaded
  // values would be overwritten. An empty waypoints list is allowed and makes Update return at
  // once.
  Register<SkinnedMeshMovements>("SkinnedMeshMovements", [](Fields<SkinnedMeshMovements>& f) {
    f.Add("waypoints", &SkinnedMeshMovements::waypoints);
    f.Add("speed", &SkinnedMeshMovements::speed);
  });
  Register<Fpsmotor>("Fpsmotor", [](Fields<Fpsmotor>& f) {
    f.Add("fps", &Fpsmotor::fps);
    f.Add("block1", &Fpsmotor::block1);
    f.Add("block2", &Fpsmotor::block2);
  });
  // PersonF1 to PersonF6 are six members, each with its own key, so data sets them one by one and
  // not as a list.
  Register<MouseAda>("MouseAda", [](Fields<MouseAda>& f) {
    f.Add("Inv", &MouseAda::Inv);
    f.Add("PersonF1", &MouseAda::PersonF1);
    f.Add("PersonF2", &MouseAda::PersonF2);
    f.Add("PersonF3", &MouseAda::PersonF3);
    f.Add("PersonF4", &MouseAda::PersonF4);
    f.Add("PersonF5", &MouseAda::PersonF5);
    f.Add("PersonF6", &MouseAda::PersonF6);
  });
  Register<CloseFps>("CloseFps", [](Fields<CloseFps>& f) {
    f.Add("Fps", &CloseFps::Fps);
    f.Add("FoodStep", &CloseFps::FoodStep);
  });
  Register<FixDown>("FixDown");
}

// The kinds of character, dead bodies that settle, and the small shooting helpers.
void RegisterKinds() {
  using engine::data::Fields;
  using engine::data::Register;
  // Inherit reaches through CharacterSystem to DamageManager, so a player has those 37 keys plus
  // the two below, 39 in all.
  Register<PlayerCharacter>("PlayerCharacter", [](Fields<PlayerCharacter>& f) {
    f.Inherit<CharacterSystem>();
    f.Add("ToggleFlashlight", &PlayerCharacter::ToggleFlashlight);
    f.Add("CameraRotation", &PlayerCharacter::CameraRotation);
  });
  // Adds no keys of its own; in data it differs from a plain CharacterSystem by its type name
  // alone.
  Register<HumanCharacter>("HumanCharacter", [](Fields<HumanCharacter>& f) { f.Inherit<CharacterSystem>(); });
  Register<AnimalCharacter>("AnimalCharacter", [](Fields<AnimalCharacter>& f) {
    f.Inherit<CharacterSystem>();
    f.Add("DamageDirection", &AnimalCharacter::DamageDirection);
    f.Add("Force", &AnimalCharacter::Force);
    f.Add("StandAttackDuration", &AnimalCharacter::StandAttackDuration);
  });
  // timeTemp is not a key because Start sets it from the clock. RootRagdoll may be left out, in
  // which case Start takes the first body it finds below.
  Register<RagdollReplace>("RagdollReplace", [](Fields<RagdollReplace>& f) {
    f.Add("DisableDelay", &RagdollReplace::DisableDelay);
    f.Add("RootRagdoll", &RagdollReplace::RootRagdoll);
  });
  // With currentHealth at 5, four calls of Damage(1) leave the box at 1 and the fifth switches it
  // off.
  Register<ShootableBox>("ShootableBox",
                         [](Fields<ShootableBox>& f) { f.Add("currentHealth", &ShootableBox::currentHealth); });
  // May stay unset: Pick::Update checks the target before turning towards it.
  Register<Pick>("Pick", [](Fields<Pick>& f) { f.Add("target", &Pick::target); });
  Register<TreasureBox>("TreasureBox", [](Fields<TreasureBox>& f) {
    // The template keyword changes nothing here, since the type of f is fixed; the call does the
    // same as the plain Inherit calls above.
    f.template Inherit<DamageManager>();
    // TreasureBox::Spawn tests DropRate against a roll from 0 to 99, draws one entry of Item, and
    // adds Offset to the ground point where it lands. An empty Item list drops nothing.
    f.Add("DropRate", &TreasureBox::DropRate);
    f.Add("Item", &TreasureBox::Item);
    f.Add("Offset", &TreasureBox::Offset);
  });
}

void RegisterOnce() {
  using engine::data::Fields;
  using engine::data::Register;
  // Goes through RegisterFields with an empty list, unlike the types after it, which go through
  // Register.
  engine::data::RegisterFields<DamageBase>("DamageBase", [](Fields<DamageBase>&) {});
  // Bases come before the types that inherit their fields: DamageManager, then CharacterSystem,
  // then the kinds and TreasureBox in RegisterKinds. Keep a new type behind its base as well.
  Register<DamageManager>("DamageManager", DamageManagerFields);
  Register<CharacterSystem>("CharacterSystem", CharacterSystemFields);
  Register<CharacterLiving>("CharacterLiving", [](Fields<CharacterLiving>& f) {
    f.Add("Hungry", &CharacterLiving::Hungry);
    f.Add("HungryMax", &CharacterLiving::HungryMax);
    f.Add("Water", &CharacterLiving::Water);
    f.Add("WaterMax", &CharacterLiving::WaterMax);
    f.Add("CreativeMode", &CharacterLiving::CreativeMode);
  });
  Register<PlayerSpawner>("PlayerSpawner", [](Fields<PlayerSpawner>& f) { f.Add("Offset", &PlayerSpawner::Offset); });
  RegisterMotion();
  RegisterKinds();
  // The two tag lists act on ShootRay and ShootRayTest, so changing them in data leaves Overlap
  // and the using rays as they were.
  Register<FPSRayActive>("FPSRayActive", [](Fields<FPSRayActive>& f) {
    f.Add("Sorting", &FPSRayActive::Sorting);
    f.Add("IgnoreTag", &FPSRayActive::IgnoreTag);
    f.Add("DestroyerTag", &FPSRayActive::DestroyerTag);
  });
}

}  // namespace

void RegisterCharacterComponents() {
  // Calls that arrive while the first is still running wait for it to finish, and later ones
  // return at once. If RegisterOnce throws, the flag stays unset and the next call starts again
  // from the top. RegisterOnce must not call this function itself, as it would then wait on its
  // own run.
  static std::once_flag once;
  std::call_once(once, RegisterOnce);
}

}  // namespace borvek
