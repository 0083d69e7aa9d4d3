/*
 * Registers the components of this folder under the names that data files use, each with a
 * callback listing the fields such a file can fill. RegisterServiceComponents is the only entry
 * from outside and runs the three groups below it in turn.
 */
#include "game/services/register_services.h"

#include <mutex>

#include "engine/data/fields.h"
#include "game/services/ads_controller.h"
#include "game/services/quality_settings.h"
#include "game/services/sens_master.h"
#include "game/services/startup_services.h"
#include "game/services/store_view.h"
#include "game/services/version_switch.h"

namespace borvek {

namespace {

void RegisterAdsAndStore() {
  using engine::data::Register;
  // An empty callback registers the type without any data-file fields.
  Register<AdsController>("AdsController", [](auto&) {});
  Register<StoreView>("StoreView", [](auto&) {});
  Register<UrlMaster>("UrlMaster", [](auto&) {});
}

void RegisterSettings() {
  using engine::data::Register;
  Register<QualityManager>("QualityManager", [](auto&) {});
  // Each text name is paired with the member it fills. Quality and the four sizes are left out, so
  // they keep their initial values until the component's own code sets them.
  Register<QualityManagerPref>("QualityManagerPref", [](auto& f) {
    f.Add("block1", &QualityManagerPref::block1);
    f.Add("block2", &QualityManagerPref::block2);
    f.Add("block3", &QualityManagerPref::block3);
    f.Add("block4", &QualityManagerPref::block4);
    f.Add("block10", &QualityManagerPref::block10);
    f.Add("block20", &QualityManagerPref::block20);
    f.Add("block30", &QualityManagerPref::block30);
    f.Add("block40", &QualityManagerPref::block40);
    f.Add("blocknat", &QualityManagerPref::blocknat);
    f.Add("blocklow", &QualityManagerPref::blocklow);
    f.Add("blocknat2", &QualityManagerPref::blocknat2);
    f.Add("blocklow2", &QualityManagerPref::blocklow2);
  });
  Register<ResolutionWidth>("ResolutionWidth", [](auto&) {});
  // sensx, mode and player are not listed: Start reads the first two from the settings store and
  // Update looks up the third.
  Register<SensMaster>("SensMaster", [](auto& f) {
    f.Add("slider", &SensMaster::slider);
    f.Add("slider2", &SensMaster::slider2);
    f.Add("textshow", &SensMaster::textshow);
    f.Add("a_textshow", &SensMaster::a_textshow);
    f.Add("textshow2", &SensMaster::textshow2);
    f.Add("a_textshow2", &SensMaster::a_textshow2);
    f.Add("Music", &SensMaster::Music);
    f.Add("textfps", &SensMaster::textfps);
  });
}

void RegisterStartUp() {
  using engine::data::Register;
  Register<ATTScript>("ATTScript", [](auto&) {});
  Register<Auth>("Auth", [](auto& f) {
    f.Add("auth", &Auth::auth);
    f.Add("HudActive", &Auth::HudActive);
  });
  Register<RatePls>("RatePls", [](auto& f) {
    f.Add("hudrate", &RatePls::hudrate);
    f.Add("hide", &RatePls::hide);
  });
  Register<VersionSwitch>("VersionSwitch", [](auto&) {});
  Register<VersionText>("VersionText", [](auto& f) {
    f.Add("text", &VersionText::text);
    f.Add("version", &VersionText::version);
  });
}

}  // namespace

void RegisterServiceComponents() {
  static std::once_flag once;
  // Repeated calls register nothing twice. A second thread arriving during the first call waits
  // until it has finished.
  std::call_once(once, [] {
    RegisterAdsAndStore();
    RegisterSettings();
    RegisterStartUp();
  });
}

}  // namespace borvek
