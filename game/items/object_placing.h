#pragma once
// What a built object (a wall, a box, a planted crop) remembers: the catalogue item it was made
// from, a free data text and its own unique identifier, by which saves and storage contents
// find it again. The server gives the identifier; clients learn the values through the
// synchronised values and once more through RpcTellAllItemData, after which the object hears
// "OnPlacingReady".
#include <cstdint>
#include <string>

#include "engine/net/net_component.h"

namespace borvek {

class ObjectPlacing : public engine::NetComponent {
 public:
  ObjectPlacing();

  std::string ItemID;    // synchronised, bit 1
  std::string ItemData;  // synchronised, bit 2
  std::string ItemUID;   // synchronised, bit 4

  // Server; "SetItemID" and "SetItemUID" also arrive as named messages.
  void SetItemID(const std::string& id) { SetSyncValue(ItemID, id, 1); }
  void SetItemData(const std::string& data) { SetSyncValue(ItemData, data, 2); }
  void SetItemUID(const std::string& uid) { SetSyncValue(ItemUID, uid, 4); }
  void OnSerialize(engine::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;

  // A new identifier: whole seconds since the game's epoch and a random number, both in
  // upper-case hexadecimal, joined by "-".
  std::string GetUniqueID() const;
  // The same for a given UTC time (seconds since 1970) and random part.
  static std::string UniqueIDText(double utcSeconds, std::uint32_t randomPart);
  // Whole seconds from 2000-08-24 08:02:03 UTC, halves rounded to even.
  static std::int64_t SecondsSinceEpoch(double utcSeconds);

  void RpcTellAllItemData(std::string itemID, std::string itemData, std::string itemUID);

  void Start() override;
};

}  // namespace borvek
