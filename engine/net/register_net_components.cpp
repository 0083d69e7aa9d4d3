/*
 * Ties text names to the data members of three network component types, with one data::Register
 * call per type whose callback adds pairs of name and member pointer.
 */
#include "engine/net/register_net_components.h"

#include "engine/data/fields.h"
#include "engine/net/net_object.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_transform.h"

namespace engine {

void RegisterNetComponents() {
  // The names are string literals separate from the C++ identifiers, so renaming a member changes
  // its pointer here but leaves the text name as it was.
  data::Register<NetObject>("NetObject", [](data::Fields<NetObject>& f) {
    f.Add("serverOnly", &NetObject::serverOnly);
  });
  data::Register<NetworkTransform>("NetworkTransform", [](data::Fields<NetworkTransform>& f) {
    f.Add("sendRate", &NetworkTransform::sendRate);
    f.Add("followSpeed", &NetworkTransform::followSpeed);
    f.Add("snapDistance", &NetworkTransform::snapDistance);
  });
  // Fields are listed by hand, so a member added to the class is not registered here until it gets
  // its own Add line.
  data::Register<NetworkManager>("NetworkManager", [](data::Fields<NetworkManager>& f) {
    f.Add("onlineScene", &NetworkManager::onlineScene);
    f.Add("offlineScene", &NetworkManager::offlineScene);
    f.Add("networkAddress", &NetworkManager::networkAddress);
    f.Add("networkPort", &NetworkManager::networkPort);
    f.Add("maxConnections", &NetworkManager::maxConnections);
    f.Add("playerTemplate", &NetworkManager::playerTemplate);
    f.Add("spawnableTemplates", &NetworkManager::spawnableTemplates);
    f.Add("autoCreatePlayer", &NetworkManager::autoCreatePlayer);
    f.Add("password", &NetworkManager::password);
    f.Add("commandsPerSecond", &NetworkManager::commandsPerSecond);
    f.Add("commandBurst", &NetworkManager::commandBurst);
    f.Add("updateFullRange", &NetworkManager::updateFullRange);
    f.Add("updateFarInterval", &NetworkManager::updateFarInterval);
  });
}

}  // namespace engine
