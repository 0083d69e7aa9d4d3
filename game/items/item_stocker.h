#pragma once
// A storage box (or a machine filled through a trade screen): the server keeps its contents as
// one synchronised inventory text, stores it under the box's unique identifier whenever it
// changes, and reads it back when the box is made again. The device whose player opened the
// box shows the screen and closes it when the player walks away.
#include <string>

#include "engine/net/net_component.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "game/shared/character_link.h"
#include "game/shared/provided.h"

namespace borvek {

class CharacterInventory;
class ObjectPlacing;

class ItemStocker : public engine::NetComponent {
 public:
  // Beyond DistanceLimit by this much, the server stops taking a player's trades with the box.
  static constexpr float kServerReachSlack = 1;

  ItemStocker();

  std::string StockID = "mybox";  // settings key of the contents; the box's ItemUID from start
  engine::Ref<CharacterInventory> inventory;
  int updateTemp = 0;
  bool stockLoaded = false;
  engine::Ref<ObjectPlacing> placing;
  float DistanceLimit = 2;
  engine::Vector3 Offset{0};
  std::string ActiveText = "Interactive";
  bool ShowInfo = false;
  Provided<CharacterLink> characterTemp;
  std::string DataText;  // synchronised, bit 1, hook OnStockChanged
  Provided<Mortal> lot;
  bool CraftTrade = false;
  bool FadTrade = false;
  bool GenTrade = false;
  bool ShipTrade = false;
  bool Utilizer = false;

  void NetworkDataText(const std::string& value);
  void OnSerialize(engine::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;

  void OnStockChanged(std::string datatext);
  void GetUpdateStock();
  void OpenStock() { GetUpdateStock(); }
  void UpdateStock();
  void SaveStock();
  void LoadStock();
  // Named messages from the interaction rays.
  void GetInfo();
  void Pickup(CharacterLink* character);
  void OnExit();
  void OnStay() {}
  // On the owning client of `character`: links the inventories and opens the box's screens.
  void PickUpStock(CharacterLink* character);

  // Server: whether `who` stands near enough to trade with the box.
  bool InServerReach(const engine::Vector3& who) const;

  void Start() override;
  void Update() override;

 private:
  void Load(bool serverOnly);
  void CloseScreen();
  void LoadStarterContents();
};

}  // namespace borvek
