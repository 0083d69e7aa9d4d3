// The storage screen of a dialogue scene: its buttons show a box's contents in the second list
// and ignore a button that names no box.
#include <gtest/gtest.h>

#include "../core/match_peer.h"
#include "game/items/item_stocker.h"
#include "game/ui/character_hud_canvas.h"
#include "game/ui/gui_istock_item_loader.h"
#include "game/ui/npc_dialog_manager.h"

namespace {

using borvek::BorvekGameType;
using test::Peer;
using test::StepFor;
using test::StepUntil;

// Runs one solo match and drives a dialogue manager through the messages its buttons would send.
// The manager and its list share an object created while the match is running, so a short step
// must pass before its HUD can be compared with the match's. OpenStock is then sent without a box
// and with one, in that order, so the first check sees a list that nothing has filled yet.
TEST(NPCDialogManager, OpensABoxsContentsInTheSecondListAndNothingWithoutABox) {
  Peer game{"game"};
  game.Host("zombieland", BorvekGameType::Single, "Solo");
  ASSERT_TRUE(StepUntil({&game}, [&] { return game.playing() != nullptr; }));
  borvek::ItemStocker* box = nullptr;
  // There is no break, so if several stockers carry this name the last one found is used.
  for (borvek::ItemStocker* stocker : game.rt.FindObjectsOfType<borvek::ItemStocker>())
    if (stocker->gameObject().name() == "Spawn Box") box = stocker;
  ASSERT_TRUE(box && box->inventory);

  auto* dialogue = game.With([&] {
    engine::GameObject& counter = game.rt.CreateObject("Trader counter");
    auto& list = counter.AddComponent<borvek::GUIIStockItemLoader>();
    auto& manager = counter.AddComponent<borvek::NPCDialogManager>();
    // The list must be assigned before OpenStock is sent, because each later check reads the
    // opened inventory through this field.
    manager.SecondItemLoader = &list;
    return &manager;
  });
  StepFor({&game}, 0.1f);
  EXPECT_EQ(dialogue->HUD.get(), game.With([] { return borvek::Borvek::Get().Hud.get(); }))
      << "the scene's display is found at start";

  game.With([&] {
    // The cast gives the message an argument of the box's pointer type; a bare nullptr would have
    // a type of its own.
    dialogue->gameObject().SendMessage("OpenStock", static_cast<borvek::ItemStocker*>(nullptr));
    return 0;
  });
  EXPECT_EQ(dialogue->SecondItemLoader->currentInventory.get(), nullptr) << "a button without its box opens nothing";

  game.With([&] {
    dialogue->gameObject().SendMessage("OpenStock", box);
    return 0;
  });
  EXPECT_EQ(dialogue->SecondItemLoader->currentInventory.get(), box->inventory.get());
  EXPECT_EQ(dialogue->SecondItemLoader->Type, "Stock");
  game.With([&] {
    dialogue->gameObject().SendMessage("CloseStock");
    return 0;
  });
  StepFor({&game}, 0.1f);
}

}  // namespace
