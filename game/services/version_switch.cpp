/*
 * Compares the stored application version with the running one and reports the character's death
 * when they differ. Start and Update both call Decide, which waits until a network object is
 * spawned and then lets Switch run for its owner.
 */
#include "game/services/version_switch.h"

#include "engine/net/net_object.h"
#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"
#include "game/services/service_links.h"

namespace borvek {

void VersionSwitch::Start() { Decide(); }

void VersionSwitch::Update() { Decide(); }

void VersionSwitch::Decide() {
  auto* identity = GetComponent<engine::NetObject>();
  if (identity && !identity->isSpawned()) return;  // not yet known whose it is
  // Disabled before the authority test, so copies without authority stop polling too.
  SetEnabled(false);
  if (!identity || !identity->hasAuthority()) return;
  Switch();
}

void VersionSwitch::Switch() {
  engine::SettingsStore& store = engine::Settings(runtime());
  const std::string& version = runtime().application().version();
  // A first run has no older version to compare with, so it only stores the current one.
  if (!store.HasKey("VersCode")) {
    store.SetString("VersCode", version);
    runtime().log().Info("newversion");
    return;
  }
  if (store.GetString("VersCode") == version) return;
  if (!Links().reportOwnDeath || !Links().reportOwnDeath(gameObject(), "killee", "you", "Kill")) {
    runtime().log().Error("VersionSwitch: '" + gameObject().name() + "' has no damage manager to report to");
  }
  runtime().log().Info("kill");
  store.SetString("VersCode", version);
}

}  // namespace borvek
