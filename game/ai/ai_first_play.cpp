/*
 * Both components poll by object name until the player's character exists. FirstPlay then runs a
 * timer, switches the introduction on unless the settings already hold its key, and finally
 * removes itself; Element makes its piece once.
 */
#include "game/ai/ai_first_play.h"

#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"

namespace borvek {

namespace {
constexpr const char* kSurvivor = "Hero_Survivor(Clone)";
constexpr const char* kCreative = "Hero_Creative(Clone)";
constexpr const char* kPlayedKey = "FirstPlayAnim";
}  // namespace

void FirstPlay::FixedUpdate() {
  engine::Runtime& rt = runtime();
  m_Hero_Survivor = rt.Find(kSurvivor);
  if (!m_Hero_Survivor) return;
  timer += rt.time().deltaTime();
  // The timer counts while the survivor exists, whether or not the introduction played: with the
  // key already stored, both animators are still disabled after 20 seconds.
  if (timer >= kLength) {
    if (hud) hud->SetEnabled(false);
    if (Camera) Camera->SetEnabled(false);
    rt.Destroy(*this);
    return;
  }
  engine::SettingsStore& settings = engine::Settings(rt);
  if (settings.HasKey(kPlayedKey)) return;
  engine::GameObject* start = rt.Find("AnimatorStart");
  if (!start) return;
  if (hud) hud->SetEnabled(true);
  Camera = start->GetComponent<engine::Animator>();
  if (Camera) Camera->SetEnabled(true);
  // Stored only once AnimatorStart was found; until then each step tries again, and afterwards the
  // HasKey check skips this block.
  settings.SetFloat(kPlayedKey, 1);
  rt.log().Info("First");
}

void Element::Update() {
  if (block) return;
  engine::Runtime& rt = runtime();
  timesec += rt.time().deltaTime();
  if (timesec < 3 || !(rt.Find(kSurvivor) || rt.Find(kCreative))) return;
  if (engine::GameObject* original = ElementS.empty() ? nullptr : ElementS.Get(rt))
    port = rt.Instantiate(*original, transform().position(), engine::math::kIdentity, &transform());
  block = true;
}

}  // namespace borvek
