// The shipped world's trees and the shipped axe: a player on a host and one who joins later
// over 127.0.0.1; the host's swings fell the tree in front of it, wood drops, and the joiner's
// forest lacks the tree from the start.
#include <gtest/gtest.h>

#include <cmath>

#include "../core/match_peer.h"
#include "game/combat/fps_weapon_equipment.h"
#include "game/items/character_inventory.h"
#include "game/world/trees_manager.h"

using borvek::BorvekGameType;
using test::Peer;
using test::StepFor;
using test::StepUntil;

namespace {

int Standing(Peer& peer) {
  return peer.With([&] {
    auto* trees = peer.rt.FindObjectOfType<borvek::TreesManager>();
    return trees ? static_cast<int>(trees->standingTrees().size()) : -1;
  });
}

}  // namespace

TEST(ShippedForest, TheAxeFellsATreeThatStaysDownForALaterJoiner) {
  Peer host("host");
  host.Host("zombieland", BorvekGameType::HostLan, "Hana");
  ASSERT_TRUE(StepUntil({&host}, [&] { return host.playing() != nullptr; }));
  const int forest = Standing(host);
  ASSERT_GE(forest, 250) << "the shipped forest";
  // The first tree of the scene; the host's player stands 1.2 m south of it, facing north.
  const engine::Vector3 tree = host.With([&] {
    auto* trees = host.rt.FindObjectOfType<borvek::TreesManager>();
    const auto& data = *trees->terrain->terrainData;
    return data.TreeFootPosition(data.treeInstances().front(), trees->terrain->GetPosition());
  });
  host.With([&] {
    borvek::CharacterInventory& bag = *host.playing()->inventory;
    for (auto& entry : bag.Items)
      if (entry && entry->Item && entry->Item->ItemName == "Axe") bag.EquipItemByCollector(entry);
    host.playing()->transform().SetPositionAndRotation(tree + engine::Vector3(0, 0.1f, -1.2f), engine::math::kIdentity);
    return 0;
  });
  StepFor({&host}, 0.5f);
  auto* axe = host.With([&] { return dynamic_cast<borvek::FPSWeaponEquipment*>(host.playing()->inventory->FPSEquipment.get()); });
  ASSERT_NE(axe, nullptr) << "the axe in hand";
  int swings = 0;
  for (; swings < 30 && Standing(host) == forest; ++swings) {
    host.With([&] {
      axe->Trigger();
      axe->OnTriggerRelease();
      return 0;
    });
    StepFor({&host}, 0.7f);
  }
  EXPECT_EQ(Standing(host), forest - 1) << "felled by the axe";
  // One swing registers the tree, ten of the axe's 20 fell its 200 (the first swing right after
  // the axe is drawn may fall within its pace).
  EXPECT_GE(swings, 11);
  EXPECT_LE(swings, 12);
  EXPECT_EQ(test::CountIn(host.rt, "ItemWood(Clone)"), 10) << "the wood it dropped";

  Peer late("late");
  late.Join(host.net().listeningPort(), "Late");
  ASSERT_TRUE(StepUntil({&host, &late}, [&] { return late.playing() != nullptr; }));
  EXPECT_EQ(Standing(late), forest - 1) << "the joiner's forest lacks the felled tree";
}
