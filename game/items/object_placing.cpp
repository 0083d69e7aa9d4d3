#include "game/items/object_placing.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"

namespace borvek {

namespace {

// 2000-08-24 08:02:03 UTC in seconds since 1970.
constexpr double kEpoch = static_cast<double>(
    std::chrono::duration_cast<std::chrono::seconds>(
        (std::chrono::sys_days{std::chrono::year{2000} / 8 / 24} + std::chrono::hours{8} +
         std::chrono::minutes{2} + std::chrono::seconds{3})
            .time_since_epoch())
        .count());

std::string UpperHex(std::uint64_t value) {
  char digits[17];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, 16);
  std::string text(digits, error == std::errc() ? end : digits);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

ObjectPlacing::ObjectPlacing() {
  RegisterClientCall("RpcTellAllItemData", &ObjectPlacing::RpcTellAllItemData);
  Receive("SetItemID", &ObjectPlacing::SetItemID);
  Receive("SetItemUID", &ObjectPlacing::SetItemUID);
}

void ObjectPlacing::OnSerialize(engine::NetworkWriter& writer, bool initialState) {
  engine::SyncWriter(writer, initialState, syncDirtyBits(), 1, 3)(ItemID)(ItemData)(ItemUID);
}

void ObjectPlacing::OnDeserialize(engine::NetworkReader& reader, bool initialState) {
  engine::SyncReader(reader, initialState, 1)(ItemID)(ItemData)(ItemUID);
}

std::int64_t ObjectPlacing::SecondsSinceEpoch(double utcSeconds) {
  const double seconds = std::nearbyint(utcSeconds - kEpoch);  // the default mode: halves to even
  if (!std::isfinite(seconds)) return 0;
  constexpr double kLimit = 9.2e18;
  if (seconds >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (seconds <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(seconds);
}

std::string ObjectPlacing::UniqueIDText(double utcSeconds, std::uint32_t randomPart) {
  // A clock before the epoch shows as the 64-bit pattern of the negative number.
  return UpperHex(static_cast<std::uint64_t>(SecondsSinceEpoch(utcSeconds))) + "-" + UpperHex(randomPart);
}

std::string ObjectPlacing::GetUniqueID() const {
  // Seeded from the system's random source, not the clock: objects placed in the same tick
  // must not share an identifier, or their saves and storage would overwrite each other.
  std::random_device source;
  std::mt19937 generator(source());
  std::uniform_int_distribution<std::uint32_t> draw(0, 999'999'999);
  return UniqueIDText(runtime().time().utcNow(), draw(generator));
}

void ObjectPlacing::Start() {
  // The server tells every client once more, so their components can act on the values.
  if (isServer()) RpcTellAllItemData(ItemID, ItemData, ItemUID);
}

void ObjectPlacing::RpcTellAllItemData(std::string itemID, std::string itemData, std::string itemUID) {
  if (!SendClientCall(&ObjectPlacing::RpcTellAllItemData, itemID, itemData, itemUID)) return;
  ItemID = std::move(itemID);
  ItemData = std::move(itemData);
  ItemUID = std::move(itemUID);
  // An operator following a match wants to see what gets built, and where.
  if (runtime().application().isVerbose()) {
    const engine::Vector3 at = transform().position();
    char where[96];
    std::snprintf(where, sizeof where, "%.2f,%.2f,%.2f", at.x, at.y, at.z);
    runtime().log().Info("Placed " + gameObject().name() + " item " + ItemID + " (" + ItemUID + ") at " + where);
  }
  gameObject().SendMessage("OnPlacingReady");
}

}  // namespace borvek
