#pragma once
// Helpers for item tests over real sockets: a match of three, the networked copies of world
// items on one peer, and a command sent as raw bytes, as a cheating client could.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/fnv.h"
#include "engine/net/messages.h"
#include "engine/net/network_client.h"
#include "engine/net/network_system.h"
#include "engine/net/network_writer.h"
#include "game/characters/character_system.h"
#include "game/items/character_inventory.h"
#include "game/items/item_data.h"
#include "match_peer.h"

namespace borvek::test {

// The spawned world items of one template on a peer ("ItemWood(Clone)").
template <class T = ItemData>
std::vector<T*> NetworkedItems(::test::Peer& peer, const std::string& name) {
  std::vector<T*> found;
  for (T* item : peer.rt.FindObjectsOfType<T>())
    if (item->gameObject().name() == name && item->isNetworked()) found.push_back(item);
  return found;
}

// A command for component `component` of object `netId`, sent from `from`'s client.
inline void SendRawCommand(::test::Peer& from, std::uint32_t netId, int component, const std::string& name,
                           const engine::NetworkWriter& args) {
  engine::CallMessage call;
  call.kind = engine::MessageKind::Command;
  call.netId = netId;
  call.component = static_cast<std::uint8_t>(component);
  call.hash = engine::Fnv1a32(name);
  call.arguments = args.bytes();
  engine::NetworkWriter message;
  engine::WriteMessage(message, call);
  engine::NetworkSystem::Of(from.rt).client().SendMessageBytes(engine::Channel::Reliable, message.bytes());
}

// A host and two clients, Ann and Bo, each with a character in zombieland.
class ThreePlayerMatch : public ::testing::Test {
 protected:
  // The item tests count every entry: unless asked, the survivors start with empty hands.
  // `dedicated`: a headless host serving Ann and Bo, with no player of its own.
  explicit ThreePlayerMatch(bool starterItems = false, bool dedicated = false) : host("host"), ann("ann"), bo("bo") {
    if (!starterItems)
      for (::test::Peer* peer : All()) EmptyHanded(*peer);
    host.With([&] {
      host.net().dedicatedServer = dedicated;
      return 0;
    });
    host.Host("zombieland", BorvekGameType::HostLan, "Host");
    if (dedicated)
      ::test::StepFor({&host}, 0.5f);
    else
      EXPECT_TRUE(::test::StepUntil({&host}, [&] { return host.playing() != nullptr; }));
    port = host.net().listeningPort();
    ann.Join(port, "Ann");
    bo.Join(port, "Bo");
    const std::size_t players = dedicated ? 2 : 3;
    EXPECT_TRUE(::test::StepUntil(All(), [&] {
      return ann.playing() && bo.playing() && host.characters().size() == players &&
             bo.characters().size() == players && ann.characters().size() == players;
    }));
    annId = ann.playing()->netId();
  }
  std::vector<::test::Peer*> All() { return {&host, &ann, &bo}; }
  // A peer whose survivors bring no starter items (a late joiner is made so too).
  static void EmptyHanded(::test::Peer& peer) {
    peer.With([&] {
      if (engine::GameObject* survivor = peer.rt.FindTemplate("Hero_Survivor"))
        if (auto* bag = survivor->GetComponent<CharacterInventory>()) bag->StarterItems.clear();
      return 0;
    });
  }

  ::test::Peer host, ann, bo;
  int port = 0;
  std::uint32_t annId = 0;
};

}  // namespace borvek::test
