/*
 * Asks how much of a dropped stack to move, and passes the amount to the area it was dropped on.
 * StartTrade stores the entry and the area and starts one routine, which waits while trading is
 * true; Ok ends the wait and Cancel stops the routine. A zero waiting_ means that no trade is
 * pending.
 */
#include "game/ui/tooltip_trade.h"

#include <cctype>
#include <charconv>

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "game/items/character_inventory.h"
#include "game/ui/drop_targets.h"
#include "game/ui/local_player.h"

namespace borvek {

int ParseAmount(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  if (begin < end && text[begin] == '+') ++begin;  // from_chars takes '-' only
  int value = 0;
  const char* first = text.data() + begin;
  const char* last = text.data() + end;
  const auto [stop, error] = std::from_chars(first, last, value);
  // The whole trimmed text must be a number: " 25 " gives 25, while "25x", a lone "+", blanks and
  // values beyond int give 0.
  if (error != std::errc() || stop != last || first == last) return 0;
  return value;
}

TooltipTrade::TooltipTrade() {
  Receive("Ok", &TooltipTrade::Ok);
  Receive("Cancel", &TooltipTrade::Cancel);
  Receive("UpdateNumber", &TooltipTrade::UpdateNumber);
}

TooltipTrade* TooltipTrade::Instance() {
  engine::Runtime* runtime = engine::Runtime::Current();
  return runtime ? runtime->FindObjectOfType<TooltipTrade>(true) : nullptr;
}

void TooltipTrade::Awake() {
  // Keeps number in step with the field while the player types.
  if (Number) Number->onValueChanged.AddListener([this](const std::string&) { UpdateNumber(); });
}

void TooltipTrade::HideTooltip() { gameObject().SetActive(false); }

void TooltipTrade::UpdateNumber() { number = Number ? ParseAmount(Number->text) : 0; }

void TooltipTrade::StartTrade(std::shared_ptr<ItemCollector> entry, DropStockArea* area) {
  if (!entry || !area || !Number) return;
  // A second drop while one waits takes its place: only one trade is ever pending.
  if (waiting_) StopRoutine(waiting_);
  Item = std::move(entry);
  area_ = area;
  Number->SetText(std::to_string(Item->Num));
  UpdateNumber();
  // Set before the routine starts, since WaitForAmount goes straight on when it finds this false.
  trading = true;
  gameObject().SetActive(true);
  waiting_ = StartRoutine(WaitForAmount());
}

void TooltipTrade::Cancel() {
  // Stopping comes first: with trading false, a routine still running would carry the trade out.
  if (waiting_) StopRoutine(waiting_);
  waiting_ = 0;
  trading = false;
  HideTooltip();
}

engine::Routine TooltipTrade::WaitForAmount() {
  while (trading) co_await engine::EndOfFrame{};
  waiting_ = 0;
  UpdateNumber();  // what the field holds now, typed or pasted
  const std::string name = Item && Item->Item ? Item->Item->ItemName : std::string();
  runtime().log().Info("Trade " + name + " to " + std::to_string(number));
  // The entry may have left the inventory while the dialog waited, so it is looked up again before
  // the drop.
  if (engine::GameObject* drop = runtime().Find("AINV"); drop && drop->activeInHierarchy())
    if (CharacterInventory* own = LocalInventory(); own && HeldEntry(*own, Item.get()))
      own->DropItemByCollector(Item.get(), number);
  // The area is tested here because it may be gone after the wait.
  if (area_) area_->Trade(number);
  HideTooltip();
}

}  // namespace borvek
